// Linked into every test program (not through the support library, whose unused objects the
// linker leaves out). Each test process gets a runtime folder of its own before any test runs,
// and so its own locks between Romsift runs: CTest runs tests side by side, and an operation of
// one test must not wait for, or be stopped while waiting for, another test's operation on the
// same disk. The programs a test starts inherit the folder, so two runs that a test starts at
// once still share their locks.
#include <cstdlib>
#include <filesystem>

namespace {

class PrivateRuntimeFolder final {
public:
    PrivateRuntimeFolder()
    {
        if (::mkdtemp(m_folder) && ::setenv("XDG_RUNTIME_DIR", m_folder, 1) == 0) m_made = true;
    }
    ~PrivateRuntimeFolder()
    {
        std::error_code ignored;
        if (m_made) std::filesystem::remove_all(m_folder, ignored);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    char m_folder[32] = "/tmp/romsift-test-run-XXXXXX";
    bool m_made = false;
};

const PrivateRuntimeFolder kRuntimeFolder;

}  // namespace
