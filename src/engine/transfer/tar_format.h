// The POSIX tar ("ustar") format, as far as a person's archive needs it:
// regular files and folders with names of up to 100 bytes. Reading refuses
// everything else (links, devices, extended headers), so that an archive from
// elsewhere can change nothing but the files it lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TarMember {
  std::string name;  // "ann/logs/dict.txt"; a folder's ends in '/'
  std::string content;
  bool is_folder() const { return !name.empty() && name.back() == '/'; }
};

// A tar file of `members`, in their order, with the mode 0644 (files) or 0755
// (folders) and the modification time `mtime`. Names must fit in 100 bytes.
std::string tar_file(const std::vector<TarMember>& members, std::int64_t mtime);

struct TarReading {
  std::vector<TarMember> members;
  // Empty when the whole archive was read; else why it is refused.
  std::string refusal;
};

// The members of a tar file; a member that is not a plain file or folder, a
// header that does not add up, a member larger than `largest_member` or a
// text cut short refuses the whole archive.
TarReading read_tar(std::string_view archive, std::uint64_t largest_member);
