#pragma once
// Objects whose fields persist through the save system, and the table of those fields.

#include <cstdint>
#include <string>
#include <string_view>

namespace presswork {

class DateTime;
struct GameStateHistory;
struct SaveRecord;

// Walks a class's saved fields. Each class lists its (key, field) pairs in one function:
//   void VisitSavedFields(SavedFieldVisitor& v) override {
//     v.Field("Vantor.Level.CurrentLevelNumber", CurrentLevelNumber);
//   }
// Keys are globally unique; the save system copies the fields to and from the save data.
class SavedFieldVisitor {
 public:
  virtual void Field(std::string_view key, bool& value) = 0;
  virtual void Field(std::string_view key, int32_t& value) = 0;
  virtual void Field(std::string_view key, int64_t& value) = 0;
  virtual void Field(std::string_view key, float& value) = 0;
  virtual void Field(std::string_view key, double& value) = 0;
  virtual void Field(std::string_view key, std::string& value) = 0;
  virtual void Field(std::string_view key, DateTime& value) = 0;
  virtual void Field(std::string_view key, GameStateHistory& value) = 0;
  virtual void Field(std::string_view key, SaveRecord& value) = 0;

 protected:
  ~SavedFieldVisitor() = default;
};

// A visitor that treats every field type alike: each overload hands the field to Derived's
// template Visit(key, field), so a visitor is written once for all the saved types.
template <class Derived>
class UniformFieldVisitor : public SavedFieldVisitor {
 public:
  void Field(std::string_view k, bool& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, int32_t& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, int64_t& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, float& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, double& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, std::string& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, DateTime& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, GameStateHistory& v) final { Self().Visit(k, v); }
  void Field(std::string_view k, SaveRecord& v) final { Self().Visit(k, v); }

 protected:
  ~UniformFieldVisitor() = default;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};

class ISavable {
 public:
  virtual void PostLoad() = 0;
  virtual void Load() = 0;
  virtual void PreSave() = 0;
  virtual void Save() = 0;
  // The saved-field table of the concrete class.
  virtual void VisitSavedFields(SavedFieldVisitor& visitor) = 0;
  // Full class name, for the save system's messages.
  virtual std::string SavableClassName() const = 0;

 protected:
  ~ISavable() = default;
};

}  // namespace presswork
