BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test bench deps test-deps build clean format package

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

bench: test-deps
	$(MAKE) build
	bench/run.sh

clean:
	rm -rf $(BUILD_DIR)
