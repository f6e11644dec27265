// The physical limit a scan is measured against: open, read 1 MiB blocks into one buffer, close.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<char> buffer(1 << 20);
    unsigned long long total = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY);
        if (fd < 0) continue;
        ssize_t got;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
            total += static_cast<unsigned long long>(got);
        ::close(fd);
    }
    std::printf("%llu\n", total);
    return 0;
}
