#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;

// An item of a menu: a node with a callback that runs when a tap on it ends on it.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;
  void setCallback(const Callback& callback) { _callback = callback; }
  virtual void activate();
  virtual void selected() { _selected = true; }
  virtual void unselected() { _selected = false; }
  bool isSelected() const { return _selected; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  // The item's bounding box in its parent's space.
  Rect rect() const { return getBoundingBox(); }

 protected:
  MenuItem() = default;
  Callback _callback;
  bool _selected = false;
  bool _enabled = true;
};

// A label that is tapped; it grows a little while pressed.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Label* label, const Callback& callback = nullptr);
  bool initWithLabel(Label* label, const Callback& callback);
  Label* getLabel() const { return _label; }
  void setString(const std::string& text);
  void selected() override;
  void unselected() override;
  void describe(JsonWriter& writer) const override;

 protected:
  MenuItemLabel() = default;
  Label* _label = nullptr;  // child
  float _originalScale = 1;
};

// A text item in the system font.
class MenuItemFont : public MenuItemLabel {
 public:
  static MenuItemFont* create(const std::string& text, const Callback& callback = nullptr, float fontSize = 32,
                              const std::string& fontName = "sans");
};

// Items that take taps. Like a layer, the menu covers the visible area; items sit around its
// position (the centre of the screen until moved).
class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(MenuItem* item, ...);  // null-terminated
  static Menu* createWithItems(std::initializer_list<MenuItem*> items);
  bool init() override;

  void addItem(MenuItem* item) { addChild(item); }
  void alignItemsVertically(float padding = 5);
  void alignItemsVerticallyWithPadding(float padding) { alignItemsVertically(padding); }
  void alignItemsHorizontally(float padding = 5);
  void alignItemsHorizontallyWithPadding(float padding) { alignItemsHorizontally(padding); }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

 protected:
  Menu() = default;
  MenuItem* itemForTouch(const Vec2& worldPoint) const;

 private:
  RefPtr<EventListenerTouchOneByOne> _listener;
  MenuItem* _selected = nullptr;
  bool _enabled = true;
};

}  // namespace engine
