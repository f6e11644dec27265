// What a gzip trailer costs at the least: open each file, read its last 8 bytes, close it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    unsigned long long sum = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY);
        if (fd < 0) continue;
        unsigned char tail[8] = {};
        if (::lseek(fd, -8, SEEK_END) >= 0 && ::read(fd, tail, sizeof tail) == 8)
            for (const unsigned char byte : tail) sum += byte;
        ::close(fd);
    }
    std::printf("%llu\n", sum);
    return 0;
}
