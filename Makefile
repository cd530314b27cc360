# Entry points; see README.md.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
# Only what a person reads: no "Entering directory" line from every nested make (CMake's
# own makefiles run make within make), CMake's progress lines stay.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test asan-test bench fuzz screenshot install package check-package clean

# `make` alone builds the program, its tests and benchmarks.
all: build

# The packages a target needs beyond those of the build: the tests compile the journal's LaTeX
# with pdflatex (the Cyrillic T2A fonts and the Russian hyphenation come with
# texlive-lang-cyrillic). A target's own packages pass down to its deps step.
TEST_PACKAGES = texlive-latex-base texlive-lang-cyrillic
DEPS_PACKAGES ?=
test asan-test: DEPS_PACKAGES += $(TEST_PACKAGES)

deps:
	tools/deps.sh $(DEPS_PACKAGES)

# The builds these commands make turn the compiler's warnings into errors in the tests
# (TRIVIX_WERROR); a plain `cmake` of a Release build warns without stopping.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVIX_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone, no tests or benchmarks. It finds its cursor one folder above its
# own: bin/../Skull.ani.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target trivix
	cd $(BUILD)/bin && ./trivix

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

asan-test: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVIX_WERROR=ON -DTRIVIX_SANITIZE=ON -DTRIVIX_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD) && for b in bin/bench_*; do QT_QPA_PLATFORM=offscreen $$b; done

# Each fuzzer runs FUZZ_SECONDS; the first that finds a fault stops the run with a failure and
# leaves the input that shows it in build-fuzz/ (crash-…, timeout-…, oom-…). Each starts from the
# inputs in fuzz/inputs/<name>/: seeds of what the reader is made for (the cursor file, the number
# texts of the tests' tables) and the faults found before, kept so that they stay mended; what it
# finds new goes to build-fuzz/corpus/<name>/, never into fuzz/inputs.
FUZZ_SECONDS ?= 60
fuzz:
	tools/deps.sh clang libclang-rt-14-dev
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTRIVIX_FUZZ=ON -DTRIVIX_TESTS=OFF -DTRIVIX_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	for f in build-fuzz/bin/fuzz_*; do \
	  name=$${f##*/fuzz_}; \
	  echo "== $$f, $(FUZZ_SECONDS) s"; \
	  mkdir -p build-fuzz/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus/$$name $$(test -d fuzz/inputs/$$name && echo fuzz/inputs/$$name) || exit 1; \
	done

# A picture of the main window for the README, taken under a virtual X server.
screenshot: build
	tools/deps.sh xvfb imagemagick x11-utils
	tools/screenshot.sh $(BUILD) docs/mainwindow.png

install: build
	cmake --install $(BUILD)

# The Debian package, $(BUILD)/trivix_<version>_<arch>.deb (dpkg-shlibdeps finds its libraries).
# It is built in a folder of its own, without the tests and benchmarks, with the flags Debian
# builds its packages with: dpkg-buildflags with every hardening feature (stack protector,
# fortified functions, PIE, read-only relocations bound at start). The build in $(BUILD) that
# the tests and benchmarks use keeps its own flags.
PACKAGE_BUILD ?= build-package
buildflags = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	tools/deps.sh dpkg-dev file
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVIX_TESTS=OFF -DTRIVIX_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(buildflags) CPPFLAGS) $$($(buildflags) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(buildflags) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB -B $(abspath $(BUILD))

# What CI checks of the package without a desktop: lintian, the menu entry, the metadata, and
# where its files land.
check-package:
	tools/deps.sh dpkg-dev file lintian devscripts man-db desktop-file-utils appstream
	$(MAKE) package
	tools/check-package.sh $(BUILD)

clean:
	rm -rf build build-asan build-asan-opt build-fuzz build-package build-release
