#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The scratch folder of one fuzz run, under memory (/dev/shm) when there is one, so that the
// targets' syncs do not set the pace; removed when the fuzzer exits. Paths end in "/".
class CScratchFolder {
public:
    explicit CScratchFolder(const std::string& name);
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Removes everything in the folder: what one run leaves must not slow the next.
    void Empty() const;
    // Writes the bytes as the named file in the folder and returns its path.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const;

private:
    std::string path_;
};
