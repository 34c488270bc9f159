/*
 * Reads the two authored addresses and opens web pages, with IsOpenableUrl as the shared check for
 * both loading and opening.
 */
#include "src/app/settings/SettingsLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "src/framework/data/DataFileReader.h"

namespace presswork {

bool IsOpenableUrl(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web || url.size() > 2048) return false;
  const size_t host = url.find("://") + 3;
  if (host >= url.size()) return false;
  // Unsigned, so bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool OpenExternalUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("Not a web address, not opened: " + std::string(url.substr(0, 200)));
    return false;
  }
  engine::Engine::Get().GetPlatform().OpenUrl(url);
  return true;
}

bool LoadSettingsLinks(const std::string& path, SettingsLinks& out, std::string* error) {
  DataFileReader r(path);
  DataFileReader::Json j;
  auto text = [&](const char* key, std::string& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return r.Fail(key, "must be a text");
    field = it->get<std::string>();
    if (!IsOpenableUrl(field)) return r.Fail(key, "must be an http or https address");
    return true;
  };
  // Stops at the first failure, so out may be partly filled when this returns false.
  const bool ok = r.Parse(j) && text("privacyPolicyUrl", out.privacyPolicyUrl) && text("storeUrl", out.storeUrl);
  if (!ok && error) *error = r.error;
  return ok;
}

}  // namespace presswork
