/*
 * Creates cells, which carry no valid index until a table places them.
 */
#include "engine/widgets/TableViewCell.h"

#include "engine/base/Create.h"

namespace engine {

TableViewCell* TableViewCell::create() {
  return createRef(new TableViewCell(), [&](TableViewCell* c) { return c->init(); });
}

}  // namespace engine
