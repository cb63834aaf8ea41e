#include "fuzz/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path ScratchRoot() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

}  // namespace

CScratchFolder::CScratchFolder(const std::string& name) {
    std::string pattern = (ScratchRoot() / (name + "-XXXXXX")).string();
    path_ = std::string(mkdtemp(pattern.data())) + "/";
}

CScratchFolder::~CScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void CScratchFolder::Empty() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::string CScratchFolder::Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = path_ + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
