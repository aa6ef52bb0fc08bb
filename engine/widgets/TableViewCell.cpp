#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
  auto* c = new TableViewCell();
  if (!c->init()) {
    delete c;
    return nullptr;
  }
  c->autorelease();
  return c;
}

}  // namespace engine
