#pragma once
// A value kept in a file of its own under the "DirectPath" folder instead of in the save data.

#include <cstdint>
#include <span>
#include <vector>

namespace presswork {

class IDirectWritable {
 public:
  virtual ~IDirectWritable() = default;
  virtual std::vector<uint8_t> GetByteArray() const = 0;
  virtual void SetWritable(std::span<const uint8_t> bytes) = 0;
};

// Plain bytes, for callers that store a blob as it is.
class BytesSaveable final : public IDirectWritable {
 public:
  BytesSaveable() = default;
  explicit BytesSaveable(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::vector<uint8_t> GetByteArray() const override { return bytes_; }
  void SetWritable(std::span<const uint8_t> bytes) override { bytes_.assign(bytes.begin(), bytes.end()); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace presswork
