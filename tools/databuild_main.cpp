// Stand-in data builder until the real one lands: writes an archive with an
// empty directory, so that the game finds its data file.
#include <zlib.h>

#include <cstdio>
#include <cstdint>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dropvale_databuild <output file>\n");
        return 2;
    }
    unsigned char directory[64];
    uLongf size = sizeof directory;
    if (compress2(directory, &size, reinterpret_cast<const Bytef*>(""), 0, 9) != Z_OK) return 1;
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    uint8_t header[8] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), 0, 0, 0, 0, 0, 0};
    bool ok = std::fwrite(header, 1, 8, f) == 8 && std::fwrite(directory, 1, size, f) == size;
    ok = (std::fclose(f) == 0) && ok;
    std::printf("wrote %s (0 entries)\n", argv[1]);
    return ok ? 0 : 1;
}
