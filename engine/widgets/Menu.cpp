/*
 * Builds tappable menus: a container node whose children are items, each with a callback. The menu
 * holds the touch listener and tracks the item under the finger; items change their look and run
 * their callback when told. A touch must start on an item, may slide to others, and on release
 * activates the one still selected.
 */
#include "engine/widgets/Menu.h"

#include <cstdarg>

#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/scene/SceneTree.h"

namespace engine {

void MenuItem::activate() {
  if (!_enabled || !_callback) return;
  // Keeps the item alive through its own callback, which may remove it from the menu.
  RefPtr<MenuItem> keep(this);
  _callback(this);
}

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
  return createRef(new MenuItemLabel(), [&](MenuItemLabel* item) {
    return item->initWithLabel(label, callback);
  });
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
  if (label == nullptr || !Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _callback = callback;
  _label = label;
  // Puts the label's bottom-left corner on the item's origin, so the content size copied below
  // covers the text.
  _label->setAnchorPoint(Vec2::ZERO);
  _label->setPosition(Vec2::ZERO);
  addChild(_label);
  setContentSize(_label->getContentSize());
  return true;
}

void MenuItemLabel::setString(const std::string& text) {
  if (_label == nullptr) return;
  _label->setString(text);
  // Alignment reads this size, but items already placed keep their positions until the menu is
  // aligned again.
  setContentSize(_label->getContentSize());
}

void MenuItemLabel::selected() {
  if (!_enabled) return;
  // Saved only when not yet selected: a repeated call would otherwise read the enlarged scale and
  // grow 1.2 to 1.44.
  if (!_selected) _originalScale = getScale();
  MenuItem::selected();
  setScale(_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
  if (_selected) setScale(_originalScale);
  MenuItem::unselected();
}

void MenuItemLabel::describe(JsonWriter& writer) const {
  Node::describe(writer);
  if (_label != nullptr) writer.field("text", _label->getString());
}

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback, float fontSize,
                                   const std::string& fontName) {
  Label* label = Label::createWithSystemFont(text, fontName, fontSize);
  return createRef(new MenuItemFont(), [&](MenuItemFont* item) {
    return item->initWithLabel(label, callback);
  });
}

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(MenuItem* item, ...) {
  Menu* menu = createWithItems({});
  if (menu == nullptr) return nullptr;
  va_list args;
  va_start(args, item);
  // Stops at the first null, so callers must end the list with a null pointer; a null first item
  // gives an empty menu.
  for (MenuItem* i = item; i != nullptr; i = va_arg(args, MenuItem*)) menu->addChild(i);
  va_end(args);
  return menu;
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
  return createRef(new Menu(), [&](Menu* menu) {
    if (!menu->init()) return false;
    for (MenuItem* i : items) {
      if (i != nullptr) menu->addChild(i);
    }
    return true;
  });
}

bool Menu::init() {
  if (!Node::init()) return false;
  const Size visible = Director::getInstance()->getVisibleSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(visible);
  // With the anchor ignored, this places the menu's own origin at half the visible size, and the
  // align methods centre items on that origin.
  setPosition(Vec2(visible.width / 2, visible.height / 2));
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!_enabled || !isShownOnScreen(this)) return false;
    _selected = itemForTouch(touch->getLocation());
    if (_selected == nullptr) return false;
    _selected->selected();
    return true;
  };
  _listener->onTouchMoved = [this](Touch* touch, Event*) {
    MenuItem* now = itemForTouch(touch->getLocation());
    // Staying on the same item changes nothing. Sliding onto empty space leaves no selection, yet
    // the same touch can still pick up an item later.
    if (now == _selected) return;
    if (_selected != nullptr) _selected->unselected();
    _selected = now;
    if (_selected != nullptr) _selected->selected();
  };
  _listener->onTouchEnded = [this](Touch*, Event*) {
    MenuItem* item = _selected;
    // The menu's state is settled before activate(), because the callback may change or remove the
    // menu.
    _selected = nullptr;
    if (item == nullptr) return;
    item->unselected();
    item->activate();
  };
  _listener->onTouchCancelled = [this](Touch*, Event*) {
    if (_selected != nullptr) _selected->unselected();
    _selected = nullptr;
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
  return true;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  const auto& children = getChildren();
  // Walks backwards through drawing order so the topmost of overlapping items wins.
  for (size_t i = children.size(); i-- > 0;) {
    auto* item = dynamic_cast<MenuItem*>(children.at(i));
    if (item != nullptr && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
  }
  return nullptr;
}

void Menu::alignItemsVertically(float padding) {
  // Starts at -padding because the loop adds one gap too many. Heights 40 and 40 with padding 10
  // give 90, so y starts at 45 and the items land at 25 and -25, first child on top.
  float height = -padding;
  for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2;
  for (Node* child : getChildren()) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(Vec2(0, y - h / 2));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : getChildren()) {
    const float w = child->getContentSize().width * child->getScaleX();
    // Places the item's middle, which suits a centred anchor. Widths 60 and 40 with padding 10
    // total 110, giving x = -25 and 35.
    child->setPosition(Vec2(x + w / 2, 0));
    x += w + padding;
  }
}

}  // namespace engine
