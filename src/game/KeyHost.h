#pragma once
// What the keyboard's controls ask of the game: the panel on top, the shop's tabs and the map's zoom.

class KeyHost {
public:
  // Closes the panel on top; false when none is open.
  virtual bool closeTopPanel() = 0;
  // Chooses a shop tab, 0 to 3, as its button does.
  virtual void chooseTab(int tab) = 0;
  // Zooms the map one step, as the zoom buttons do.
  virtual void zoomMap(bool zoomIn) = 0;

protected:
  ~KeyHost() = default;
};
