#pragma once
// --automation: commands for tests, one a line on standard input, read without ever blocking the
// frame loop; each is answered by one JSON line on standard output, in order.
//   state            the automation state (docs/automation.md)
//   locate <path>    an object's screen point: "at" in window coordinates (origin top-left, as X11
//                    and xdotool count), "desktop" the same on the desktop, "screen" in pixels
//                    (origin bottom-left), "target" the object a touch there would reach now
//                    (the topmost UI target; null over the bare world)
//   screenshot <f>   a PNG of the next frame drawn
//   pause / resume   what iconifying the window and bringing it back do: the game pauses and
//                    nothing is drawn meanwhile (for X servers without a window manager)
//   quit             leaves as closing the window does
// The end of standard input quits too.

#include <string>

namespace engine {
class Engine;
}

namespace presswork::desktop {

struct DesktopWindow;

class AutomationChannel {
 public:
  // What the frame loop must do for the commands read so far.
  struct Requests {
    bool quit = false;
    std::string screenshot;  // a file to write after the next frame is drawn; empty for none
  };

  // Reads whatever has arrived and answers each complete line. A screenshot holds the lines
  // after it back until it is answered, so replies keep the order of the commands.
  void Poll(engine::Engine& engine, DesktopWindow& window);
  Requests& Pending() { return requests_; }
  void AnswerScreenshot(bool written, int width, int height);

 private:
  void Answer(const std::string& line, engine::Engine& engine, DesktopWindow& window);
  static void Reply(const std::string& json);

  std::string buffer_;
  bool endOfInput_ = false;
  Requests requests_;
};

}  // namespace presswork::desktop
