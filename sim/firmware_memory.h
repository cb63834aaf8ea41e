#pragma once

#include <json/value.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What every firmware emulator does with its memories and requests: keeps the memories in the
// state file as hex text, checks a macro image written into them the way the firmware does
// before it commits it, and frames its answers. Pure functions; any thread.
namespace firmware_memory {

using Report = std::array<uint8_t, 64>;

// A command report answered in the firmware's framing: nothing for a report that is not a
// command; status "failed" for a bad checksum or a status byte the host did not leave 0;
// "rejected" for a length beyond one chunk; otherwise the status execute gives, with its payload
// in the reply. Every status but OK counts as a refusal.
std::optional<Report> Answer(std::span<const uint8_t> request, size_t& refusals,
                             const std::function<uint8_t(const uint8_t*, Report&)>& execute);

// The memory address a request reads or writes.
size_t AddressOf(const uint8_t* request);

// Copies the requested range of source into the reply's payload: OK, or "rejected" for a range
// that runs past source.
uint8_t ReadInto(std::span<const uint8_t> source, const uint8_t* request, Report& reply);

// Writes the request's payload into target at its address: OK, or "rejected" for a range that
// runs past target (nothing written).
uint8_t WriteFrom(std::vector<uint8_t>& target, const uint8_t* request);

// Whether each byte the request writes into a memory of records of recordSize bytes is one that
// valid takes at its offset within the record.
bool BytesValid(const uint8_t* request, size_t recordSize, const std::function<bool(size_t, uint8_t)>& valid);

// Writes into a memory that holds an image (macros, shoot data): the first write of a transfer
// keeps what the memory held in before, so that KeepImage can put it back.
uint8_t WriteImage(std::vector<uint8_t>& memory, std::optional<std::vector<uint8_t>>& before,
                   const uint8_t* request);

// At the end of a transfer: false, with the memory as it was before, when the transfer wrote an
// image that is not whole. Clears before either way.
bool KeepImage(std::vector<uint8_t>& memory, std::optional<std::vector<uint8_t>>& before);

std::string ToHex(std::span<const uint8_t> bytes);

// Replaces target only when the value is hex text of exactly its size, so a damaged state file
// never leaves a memory half loaded.
void FromHex(const Json::Value& value, std::vector<uint8_t>& target);

// The image layout: 0x55AA, total size, entry count, zeros up to byte 16; one 16-bit offset per
// entry; then the entries in order, each a 16-bit event count, two zero bytes and 4-byte events,
// ending exactly at the total size.
bool ImageValid(std::span<const uint8_t> memory);

}  // namespace firmware_memory
