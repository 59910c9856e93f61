/*
 * Turns pictures into PNG bytes and files, and reads such files back. Writing filters the rows,
 * packs them into one zlib stream and wraps that in checksummed chunks; reading checks and joins
 * the chunks, unpacks the stream and undoes the row filters. With TR_HAVE_ZLIB both directions go
 * through zlib; otherwise they use stored blocks, and a compressed file is refused. File errors
 * come back as false with a reason that starts with the path.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/picture.h"

#if TR_HAVE_ZLIB
#include <zlib.h>
#endif

namespace platform::render {

namespace {
// The table is built once, on the first call. The value is inverted on entry and on exit, so
// passing an earlier result as `crc` continues that checksum over further bytes.
uint32_t crc32Of(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The length counts only the data, while the checksum covers type and data, which is why `start`
// is taken after the length is written. An empty chunk is therefore 12 bytes long.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, uint32_t(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32Of(out.data() + start, out.size() - start));
}

// Without zlib: a valid zlib stream of stored (uncompressed) blocks.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so empty input still yields the final block the stream needs. A
  // block's length field has 16 bits, hence the 65535 limit: 70000 bytes become blocks of 65535
  // and 4465.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    // The low bit marks the last block; the zero bits above it mean "stored". The length follows,
    // low byte first, then its complement.
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // The Adler-32 checksum of the unpacked bytes, which ends a zlib stream with its high byte
  // first.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, b << 16 | a);
  return z;
}

bool inflateStored(const uint8_t* z, size_t n, std::vector<uint8_t>& out) {
  // Two header bytes and four of checksum are the least a stream can have. Later reads are each
  // checked against `n` first, so a truncated stream gives false, though `out` may already hold
  // some blocks.
  if (n < 6) return false;
  size_t pos = 2;
  for (;;) {
    if (pos + 5 > n) return false;
    uint8_t head = z[pos];
    if ((head >> 1) != 0) return false;  // compressed blocks need zlib
    size_t len = size_t(z[pos + 1]) | size_t(z[pos + 2]) << 8;
    pos += 5;
    if (pos + len > n) return false;
    out.insert(out.end(), z + pos, z + pos + len);
    pos += len;
    if (head & 1) return true;
  }
}

// Picks the neighbour closest to a + b - c, ties going to a, then b; the format fixes that order.
// With a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is taken.
uint8_t paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}
}  // namespace

std::vector<uint8_t> encodePng(const Picture& pic) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, uint32_t(pic.width));
  put32(ihdr, uint32_t(pic.height));
  // These five bytes complete the 13 that readPng demands of an IHDR.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(out, "IHDR", ihdr);
  // Each row is filtered with "Sub": flat artwork then compresses to little.
  size_t stride = size_t(pic.width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * size_t(pic.height));
  for (int y = 0; y < pic.height; ++y) {
    const uint8_t* row = pic.rgba.data() + size_t(y) * stride;
    raw.push_back(1);
    // Differences wrap modulo 256: 10 after 250 is stored as 16, and reading gives 250 + 16 = 266,
    // which is 10 again. The first pixel has no left neighbour and is kept as it is.
    for (size_t i = 0; i < stride; ++i) raw.push_back(uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0)));
  }
#if TR_HAVE_ZLIB
  // `zn` goes in as the buffer's capacity and comes back as the size used, so the buffer must be
  // cut to it before it becomes a chunk.
  uLongf zn = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(zn);
  if (compress2(z.data(), &zn, raw.data(), uLong(raw.size()), 6) == Z_OK) {
    z.resize(zn);
  } else {
    z = storedZlib(raw);
  }
#else
  std::vector<uint8_t> z = storedZlib(raw);
#endif
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const Picture& pic, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  // encodePng indexes `rgba` by width and height without checking, so the sizes must agree before
  // it is called.
  if (pic.width <= 0 || pic.height <= 0 || pic.rgba.size() != size_t(pic.width) * size_t(pic.height) * 4)
    return fail("the picture is empty");
  std::vector<uint8_t> bytes = encodePng(pic);
  std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closed before the test, because buffered bytes may fail to reach the disk only at this
    // point.
    f.close();
    if (!f) {
      std::remove(temp.c_str());
      return fail("writing it failed (disk full?)");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return fail("cannot be renamed into place (" + ec.message() + ")");
  }
  return true;
}

bool readPng(const std::string& path, Picture& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail("cannot be opened");
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || std::memcmp(b.data(), sig, 8) != 0) return fail("not a PNG file");
  size_t pos = 8;
  std::vector<uint8_t> z;
  int w = 0, h = 0;
  // Length, type and checksum take 12 bytes, the smallest chunk there is. Types not handled below
  // are skipped, but their checksums must still be right.
  while (pos + 12 <= b.size()) {
    uint32_t len = get32(&b[pos]);
    if (pos + 12 + len > b.size()) return fail("a chunk runs past the end of the file");
    std::string type(reinterpret_cast<const char*>(&b[pos + 4]), 4);
    const uint8_t* data = &b[pos + 8];
    if (crc32Of(&b[pos + 4], len + 4) != get32(data + len)) return fail("chunk " + type + " has a bad checksum");
    if (type == "IHDR") {
      if (len != 13) return fail("bad IHDR");
      w = int(get32(data));
      h = int(get32(data + 4));
      if (data[8] != 8 || data[9] != 6 || data[12] != 0) return fail("only 8-bit RGBA without interlace is read");
    } else if (type == "IDAT") {
      // The data may be split over several IDAT chunks, which form one stream when joined in
      // order.
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      break;
    }
    pos += 12 + len;
  }
  // Both stay 0 if no IHDR came, and a value too large for an int turns negative. The upper limit
  // bounds the memory reserved below.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return fail("no usable IHDR");
  size_t stride = size_t(w) * 4;
  std::vector<uint8_t> raw;
#if TR_HAVE_ZLIB
  raw.resize((stride + 1) * size_t(h));
  uLongf rn = uLongf(raw.size());
  // The unpacked size is known beforehand: one filter byte plus `stride` bytes a row. A stream
  // giving fewer bytes is refused too, so the loop below cannot read past `raw`.
  if (uncompress(raw.data(), &rn, z.data(), uLong(z.size())) != Z_OK || rn != raw.size())
    return fail("the picture data does not unpack");
#else
  if (!inflateStored(z.data(), z.size(), raw) || raw.size() != (stride + 1) * size_t(h))
    return fail("the picture data does not unpack");
#endif
  out.width = w;
  out.height = h;
  out.rgba.assign(stride * size_t(h), 0);
  // Rows must be rebuilt from the top and left to right, since the filters refer to neighbours
  // already restored in `out`, not to the filtered bytes.
  for (int y = 0; y < h; ++y) {
    uint8_t filter = raw[size_t(y) * (stride + 1)];
    const uint8_t* in = &raw[size_t(y) * (stride + 1) + 1];
    uint8_t* row = &out.rgba[size_t(y) * stride];
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // Left, above and above-left; a neighbour outside the picture counts as 0.
      int a = i >= 4 ? row[i - 4] : 0, u = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      switch (filter) {
        case 0:
          row[i] = in[i];
          break;
        case 1:
          row[i] = uint8_t(in[i] + a);
          break;
        case 2:
          row[i] = uint8_t(in[i] + u);
          break;
        case 3:
          // The sum is taken as an int, so it can reach 510 before halving without wrapping.
          row[i] = uint8_t(in[i] + (a + u) / 2);
          break;
        case 4:
          row[i] = uint8_t(in[i] + paeth(a, u, c));
          break;
        default:
          return fail("unknown row filter " + std::to_string(filter));
      }
    }
  }
  (void)inflateStored;
  return true;
}

}  // namespace platform::render
