# Entry points; see README.md.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test asan-test bench fuzz screenshot install package check-package clean

deps:
	tools/deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone, no tests or benchmarks. It looks for its cursor one folder above
# where it starts: bin/../Skull.ani.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target trivix
	cd $(BUILD)/bin && ./trivix

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

asan-test: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVIX_SANITIZE=ON -DTRIVIX_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD) && for b in bin/bench_*; do QT_QPA_PLATFORM=offscreen $$b; done

# Each fuzzer runs FUZZ_SECONDS; the first that finds a fault stops the run with a failure and
# leaves the input that shows it in build-fuzz/ (crash-…, timeout-…, oom-…).
FUZZ_SECONDS ?= 60
fuzz:
	tools/deps.sh clang libclang-rt-14-dev
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTRIVIX_FUZZ=ON -DTRIVIX_TESTS=OFF -DTRIVIX_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	for f in build-fuzz/bin/fuzz_*; do \
	  echo "== $$f, $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ || exit 1; \
	done

# A picture of the main window for the README, taken under a virtual X server.
screenshot: build
	tools/deps.sh xvfb imagemagick x11-utils
	tools/screenshot.sh $(BUILD) docs/mainwindow.png

install: build
	cmake --install $(BUILD)

# The Debian package, $(BUILD)/trivix_<version>_<arch>.deb (dpkg-shlibdeps finds its libraries).
package: build
	tools/deps.sh dpkg-dev file
	cd $(BUILD) && cpack -G DEB

# What CI checks of the package without a desktop: lintian, the menu entry, the metadata, and
# where its files land.
check-package:
	tools/deps.sh dpkg-dev file lintian desktop-file-utils appstream
	$(MAKE) package
	tools/check-package.sh $(BUILD)

clean:
	rm -rf build build-asan build-fuzz
