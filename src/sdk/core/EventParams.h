#pragma once
// Parameters of an analytics event, built by name: the first value given for a name is the one
// sent. They keep the order they were added in, which is the order the event carries them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace presswork {

class EventParams {
 public:
  static EventParams Create() { return EventParams(); }

  // Stores the value's text under name unless the name is already there.
  EventParams& Add(std::string_view name, std::string_view value);
  EventParams& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
  EventParams& Add(std::string_view name, const std::string& value) { return Add(name, std::string_view(value)); }
  // Numbers as their text, integers without a fraction.
  EventParams& Add(std::string_view name, double value);
  EventParams& Add(std::string_view name, int value) { return Add(name, static_cast<long long>(value)); }
  EventParams& Add(std::string_view name, long long value);

  const std::vector<std::pair<std::string, std::string>>& Parameters() const { return _parameters; }
  bool Has(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> _parameters;
};

// Adds and hands back the same parameters, for chaining.
template <class V>
EventParams& Set(EventParams& eventParams, std::string_view name, const V& value) {
  return eventParams.Add(name, value);
}

}  // namespace presswork
