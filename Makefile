# The two front doors: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps configure build program run test bench clean install package

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program: a first start does not wait for the tests and the benchmarks.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Morvik
	./$(BUILD_DIR)/Morvik

# The program and its desktop files, all that installing and packaging need.
program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Morvik morvik_desktop_files

install: program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: program
	cd $(BUILD_DIR) && cpack -G DEB

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/load_save_bench
	$(BUILD_DIR)/bench/grid_bench
	$(BUILD_DIR)/bench/batch_bench
	$(BUILD_DIR)/bench/interval_bench

clean:
	rm -rf $(BUILD_DIR)
