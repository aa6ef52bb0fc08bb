#pragma once
#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view; reused for other indices once scrolled out.
class TableViewCell : public Node {
 public:
  static constexpr long INVALID_INDEX = -1;
  static TableViewCell* create();
  long getIdx() const { return _idx; }
  void setIdx(long idx) { _idx = idx; }
  // Called when the cell leaves the visible range and goes back to the reuse queue.
  virtual void reset() { _idx = INVALID_INDEX; }

 private:
  long _idx = INVALID_INDEX;
};

}  // namespace engine
