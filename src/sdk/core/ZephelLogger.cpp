/*
 * Builds one text per call, the tag, a blank and the message, and passes it to the engine's log
 * through Write.
 */
#include "src/sdk/core/ZephelLogger.h"

#include <string>

#include "engine/core/Log.h"

namespace presswork {
namespace {
void Write(std::string_view tag, std::string_view log) {
  std::string line(tag);
  line += ' ';
  line += log;
  // Warnings and errors go out at Info as well, so the tag is what tells them apart.
  engine::Log::Info(line);
}
}  // namespace

void ZephelLogger::Revenue(std::string_view log) { Write("#Revenue#", log); }
void ZephelLogger::Core(std::string_view log) { Write("#Core#", log); }
void ZephelLogger::Inform(std::string_view log) { Write("#Inform#", log); }
void ZephelLogger::Warning(std::string_view log) { Write("#Warning#", log); }
void ZephelLogger::Error(std::string_view log) { Write("#Error#", log); }
void ZephelLogger::Attribution(std::string_view log) { Write("#Attribution#", log); }
void ZephelLogger::RemoteConfig(std::string_view log) { Write("#Remote#", log); }
void ZephelLogger::Advertisement(std::string_view log) { Write("#Advertisement#", log); }

// Joins the header and pairs into one text first, so the tag appears once: header "Loaded" with
// the pair "unit", "a" logs "#Advertisement# Loaded" and, below it, "unit:  a".
void ZephelLogger::Advertisement(std::string_view header,
                                 const std::vector<std::pair<std::string_view, std::string_view>>& parameters) {
  std::string text(header);
  for (const auto& [name, value] : parameters) {
    text += '\n';
    text += name;
    text += ":  ";
    text += value;
  }
  Advertisement(text);
}

}  // namespace presswork
