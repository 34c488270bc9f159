#pragma once
// --full-factory: the whole floor opened the way purchases would, at mid-table levels, so there
// is a full factory to look at and to time.

namespace presswork::desktop {

class FullFactoryOpener {
 public:
  // Called once per frame with the number of frames run: starts the game once the level is up,
  // then opens every band and machine a little later.
  void AfterFrame(long frameIndex);
  bool Opened() const { return opened_; }

 private:
  bool started_ = false, opened_ = false;
  long startFrame_ = 0;
};

}  // namespace presswork::desktop
