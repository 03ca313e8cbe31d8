BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# ccache (which CMake uses when installed) shares its objects with other checkouts of the source,
# CI's among them: paths under this folder are hashed relative to it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: all run test sanitize fuzz bench deps test-deps build clean format package

all: build

deps:
	tools/install-deps.sh

test-deps:
	tools/install-deps.sh --test

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVR_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A Debian package from a release build with Debian's usual hardening flags.
package: deps
	tools/build-package.sh

run: deps
	$(MAKE) build
	$(BUILD_DIR)/zvr-browser

test: test-deps
	$(MAKE) build
	tests/headless/run.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j 1

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer; the tests'
# sanitizer settings are in tests/CMakeLists.txt.
sanitize: test-deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVR_WERROR=ON -DZVR_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	tests/headless/run.sh ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j 1

# Each fuzz target for FUZZ_SECONDS from its seeds (fuzz/run.sh).
fuzz:
	tools/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVR_WERROR=ON -DZVR_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh $(FUZZ_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

bench: test-deps
	$(MAKE) build
	bench/run.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
