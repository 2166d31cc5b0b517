/*
 * Writes members as a ustar archive and reads one back, in blocks of 512 bytes. tar_file emits a
 * header for each member, a file's bytes filled up with NULs, and two empty blocks at the end.
 * read_tar walks the same layout with one offset and checks a header before it takes the content;
 * the first failed check refuses the whole archive. Both directions share the field table,
 * header_sum and padded, so a change there alters writing and reading together.
 */
#include "engine/transfer/tar_format.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t block = 512;

// The fields of a header, at their offsets.
struct Field {
  std::size_t at;
  std::size_t width;
};
constexpr Field name_field{0, 100}, mode_field{100, 8}, uid_field{108, 8}, gid_field{116, 8}, size_field{124, 12},
    mtime_field{136, 12}, checksum_field{148, 8}, type_field{156, 1}, link_field{157, 100}, magic_field{257, 6},
    version_field{263, 2}, prefix_field{345, 155};

// Writes width - 1 digits with leading zeros, so 0644 in the mode field becomes 0000644; the
// field's last byte stays the NUL that header_of put there. The value must fit in those digits.
void put_octal(std::string& header, Field f, std::uint64_t value) {
  std::array<char, 24> digits{};
  std::snprintf(digits.data(), digits.size(), "%0*llo", static_cast<int>(f.width - 1),
                static_cast<unsigned long long>(value));
  header.replace(f.at, f.width - 1, digits.data(), f.width - 1);
}

std::uint64_t header_sum(std::string_view header) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < block; ++i) {
    // The checksum's own eight bytes count as blanks, so the sum is the same before and after it
    // is filled in.
    bool in_checksum = i >= checksum_field.at && i < checksum_field.at + checksum_field.width;
    sum += in_checksum ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return sum;
}

std::string header_of(const TarMember& m, std::int64_t mtime) {
  std::string header(block, '\0');
  header.replace(name_field.at, m.name.size(), m.name);
  put_octal(header, mode_field, m.is_folder() ? 0755 : 0644);
  put_octal(header, uid_field, 0);
  put_octal(header, gid_field, 0);
  put_octal(header, size_field, m.is_folder() ? 0 : m.content.size());
  // The field has no sign, so a time before 1970 is written as 0.
  put_octal(header, mtime_field, static_cast<std::uint64_t>(mtime < 0 ? 0 : mtime));
  header[type_field.at] = m.is_folder() ? '5' : '0';
  header.replace(magic_field.at, magic_field.width, "ustar\0", 6);
  header.replace(version_field.at, version_field.width, "00");
  std::array<char, 8> sum{};
  std::snprintf(sum.data(), sum.size(), "%06llo", static_cast<unsigned long long>(header_sum(header)));
  // Six digits and their NUL, then a blank. Even 512 bytes of 255 add up to 130560, which is
  // 377000 in octal, so six digits are enough.
  header.replace(checksum_field.at, 7, sum.data(), 7);
  header[checksum_field.at + 7] = ' ';
  return header;
}

// A field's text up to its first NUL.
std::string_view text_of(std::string_view header, Field f) {
  std::string_view field = header.substr(f.at, f.width);
  // A name of exactly 100 bytes has no NUL; find then gives npos and the whole field is kept.
  return field.substr(0, field.find('\0'));
}

// An octal number field: digits, then NULs or blanks; nothing else.
std::optional<std::uint64_t> octal_of(std::string_view header, Field f) {
  std::string_view field = header.substr(f.at, f.width);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::uint64_t value = 0;
  bool any = false;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i) {
    // Checked before the multiplication, which could otherwise wrap round.
    if (value > (UINT64_MAX >> 3)) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
    any = true;
  }
  for (; i < field.size(); ++i) {
    if (field[i] != '\0' && field[i] != ' ') return std::nullopt;
  }
  if (!any) return std::nullopt;
  return value;
}

// Rounds up to whole blocks: 0 stays 0, 1 and 512 give 512, 513 gives 1024.
std::size_t padded(std::uint64_t size) { return static_cast<std::size_t>((size + block - 1) / block * block); }

}  // namespace

std::string tar_file(const std::vector<TarMember>& members, std::int64_t mtime) {
  std::string out;
  for (const TarMember& m : members) {
    out += header_of(m, mtime);
    if (m.is_folder()) continue;
    out += m.content;
    out.append(padded(m.content.size()) - m.content.size(), '\0');
  }
  out.append(2 * block, '\0');
  return out;
}

TarReading read_tar(std::string_view archive, std::uint64_t largest_member) {
  TarReading r;
  auto refuse = [&](const std::string& why) {
    // Members already read are dropped, so a refusal never comes with part of an archive.
    r.members.clear();
    r.refusal = why;
    return r;
  };
  for (std::size_t at = 0;;) {
    // `at` moves forward only after a length check, so it never passes the end and the subtraction
    // cannot wrap.
    if (archive.size() - at < block) return refuse("the archive is cut short");
    std::string_view header = archive.substr(at, block);
    // One empty block is enough to end the reading; what follows it is not looked at.
    if (header.find_first_not_of('\0') == std::string_view::npos) return r;  // the end
    std::string name(text_of(header, name_field));
    auto sum = octal_of(header, checksum_field);
    if (!sum || *sum != header_sum(header)) return refuse("a header of the archive is damaged");
    if (text_of(header, magic_field) != "ustar") return refuse("it is not a tar archive of the POSIX kind");
    if (!text_of(header, prefix_field).empty()) return refuse("the member " + name + " has too long a name");
    char type = header[type_field.at];
    bool folder = type == '5';
    if (type != '0' && type != '\0' && !folder) {
      const char* what = type == '1' || type == '2' ? "a link" : "neither a file nor a folder";
      return refuse("the member " + name + " is " + what);
    }
    if (!text_of(header, link_field).empty()) return refuse("the member " + name + " is a link");
    auto size = octal_of(header, size_field);
    if (!size) return refuse("the member " + name + " has no size");
    if (*size > largest_member) return refuse("the member " + name + " is larger than a person's file can be");
    if (folder && *size != 0) return refuse("the folder " + name + " has a size");
    // is_folder() goes by the name alone, so the name has to agree with the type here.
    if (folder != (!name.empty() && name.back() == '/')) {
      return refuse("the member " + name + (folder ? " is a folder without a final /" : " is a file ending in /"));
    }
    at += block;
    // The padding must be there too: 700 bytes of content need 1024.
    if (archive.size() - at < padded(*size)) return refuse("the archive is cut short in " + name);
    r.members.push_back({std::move(name), std::string(archive.substr(at, static_cast<std::size_t>(*size)))});
    at += padded(*size);
  }
}
