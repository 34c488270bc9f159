#pragma once
// The two addresses the settings and the rating window open: the maker's privacy policy and the
// game's store page (authored in data/app/Links.json).

#include <string>
#include <string_view>

namespace presswork {

struct SettingsLinks {
  std::string privacyPolicyUrl;
  std::string storeUrl;
};

// Reads the file; on failure answers false with "<path>: <field>: <reason>" in *error.
bool LoadSettingsLinks(const std::string& path, SettingsLinks& out, std::string* error);

// Only web addresses leave the game, and only whole ones: anything else is logged and dropped,
// so an authored or remote value can never make the opener run something else.
bool IsOpenableUrl(std::string_view url);
// Opens the address in the platform's browser (a new tab on the web, the default browser on the
// desktop); answers whether it was handed over.
bool OpenExternalUrl(std::string_view url);

}  // namespace presswork
