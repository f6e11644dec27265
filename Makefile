# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test sanitize tsan fuzz bench deb clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Without a display (a CI machine, a plain ssh session) the window cannot open: the command line
# lists the shipped formats instead, as it does in a build without the window.
run: build
	@if [ -x $(BUILD_DIR)/bin/romsift ] && [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD_DIR)/bin/romsift; \
	else [ ! -x $(BUILD_DIR)/bin/romsift ] || echo "No display: Romsift's window cannot open." >&2; \
	$(BUILD_DIR)/bin/romsift-cli formats; fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The engine and command-line tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the window's tests run in the normal build only: Qt under ASan is slow and reports its own leaks).
SANITIZE_DIR ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DROMSIFT_SANITIZE=ON -DROMSIFT_BUILD_GUI=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# The same tests under ThreadSanitizer: the scan's prefetch and folders ahead, the zip workers and
# the worker threads are the program's own concurrency.
TSAN_DIR ?= build-tsan
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DROMSIFT_TSAN=ON -DROMSIFT_BUILD_GUI=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS)
	cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 \
		suppressions=$(CURDIR)/tests/tsan_suppressions.txt" ctest --output-on-failure -j $(JOBS)

# libFuzzer targets for every reader of outside input (fuzz/), built with clang, ASan and UBSan in
# a build folder of their own; each runs FUZZ_SECONDS over its seeds. FUZZ_TARGETS picks some.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz:
	bash scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DROMSIFT_FUZZ=ON \
		-DROMSIFT_BUILD_GUI=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) --target romsift_fuzzers -j $(JOBS)
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build
	bash bench/run.sh $(BUILD_DIR)

# The Debian package, in $(BUILD_DIR); scripts/check-package.sh checks it.
deb: build
	cd $(BUILD_DIR) && rm -f romsift_*.deb && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
