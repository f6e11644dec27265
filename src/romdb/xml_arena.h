#pragma once

#include <cstddef>
#include <vector>

// While one lives, the XML parser takes the memory of the calling thread's documents from it: a
// few large blocks from the system, given back all at once when it ends, in place of thousands
// of small pieces of the heap. A 50 MB DAT makes a document of some 80 MB, and taking that one
// small page at a time costs more than parsing it. A document made while it lives must be gone
// before it ends: declare the arena first.
class XmlArena final {
public:
    XmlArena();
    XmlArena(const XmlArena&) = delete;
    XmlArena& operator=(const XmlArena&) = delete;
    ~XmlArena();

private:
    struct Block {
        char* data;
        size_t size;
    };

    static void* Allocate(size_t size);
    static void Deallocate(void* memory);
    void* Take(size_t size);
    bool Owns(const void* memory) const;

    std::vector<Block> m_blocks;
    size_t m_used = 0;  // of the last block
    XmlArena* m_outer;
};
