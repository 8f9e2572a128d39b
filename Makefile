# The two front doors: `make run` and `make test`. Each installs first what it is missing, and
# only that: `make run` what building and running the program need; `make test` the test and
# packaging tools as well; `make package` and `make install` the packaging tools.
BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Ninja schedules the whole tree at once, where make waits at each folder. A folder that an older
# checkout configured with another generator is configured anew.
GENERATOR = -G Ninja
FRESH_IF_OTHER_GENERATOR = grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt \
	|| rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles
CONFIGURE = $(call FRESH_IF_OTHER_GENERATOR,$(BUILD_DIR)); \
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release >/dev/null

.PHONY: deps deps-run deps-package configure build program run test bench clean install package \
	sanitize fuzz fuzz-build fuzz-regression cross-test verify-extended verify-extended-ci

deps:
	@scripts/install-deps test

deps-run:
	@scripts/install-deps run

deps-package:
	@scripts/install-deps package

configure: deps
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program: a first start waits neither for the test tools nor for the tests.
run: deps-run
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Morvik
	./$(BUILD_DIR)/Morvik

# The program and its desktop files, all that installing and packaging need.
program: deps-package
	@$(CONFIGURE)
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
	$(BUILD_DIR)/bench/plot_bench
	$(BUILD_DIR)/bench/measure_bench
	$(BUILD_DIR)/bench/check_bench
	$(BUILD_DIR)/bench/row_path_bench
	$(BUILD_DIR)/bench/undo_bench

# The extended type against the x87 unit, bit for bit with every fault, on random operand pairs
# that lean towards the hard cases: a billion pairs here, 100 million in CI, on all cores.
EXTENDED_SEED ?= 20261215

verify-extended: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target extended_vs_x87
	$(BUILD_DIR)/tests/core/extended_vs_x87 --pairs 1000000000 --seed $(EXTENDED_SEED)

verify-extended-ci: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target extended_vs_x87
	$(BUILD_DIR)/tests/core/extended_vs_x87 --pairs 100000000 --seed $(EXTENDED_SEED)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) build-cross-native build-cross-arm64 build-cross-win64

# The whole ctest suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any finding ends the test that made it. -O1 with line tables only keeps the build quick and
# the reports readable; the benchmarks, which no test runs, are left out. Leak checking stays on, for the GUI tests too, and nothing is
# suppressed. The save-failure test preloads its shim ahead of the ASan runtime, which is
# harmless there, hence verify_asan_link_order=0.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:check_initialization_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1

sanitize: deps
	@$(call FRESH_IF_OTHER_GENERATOR,$(SANITIZE_DIR))
	@cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) -DMORVIK_BENCHES=OFF \
		-DCMAKE_BUILD_TYPE=Sanitize "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1" \
		"-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)" \
		"-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer harnesses of the parsers and the reader (tests/fuzz), built with clang under
# ASan+UBSan. `make fuzz` fuzzes each for FUZZ_SECONDS from its seed corpus, keeping what it
# finds in $(FUZZ_DIR)/corpus and any failing input in $(FUZZ_DIR)/crashes;
# `make fuzz-regression` only runs each harness over its seed corpus, as CI does.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
FUZZ_HARNESSES = read_decimal read_whole_number getword data_set data_file_reader html_text reading_order

fuzz-build:
	@scripts/install-deps fuzz
	@$(call FRESH_IF_OTHER_GENERATOR,$(FUZZ_DIR))
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVIK_FUZZ=ON \
		"-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_harnesses

fuzz: fuzz-build
	@mkdir -p $(FUZZ_DIR)/crashes
	@for h in $(FUZZ_HARNESSES); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$h; \
		$(FUZZ_DIR)/tests/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_DIR)/crashes/$$h- $(FUZZ_DIR)/corpus/$$h tests/fuzz/corpus/$$h \
			> $(FUZZ_DIR)/fuzz-$$h.log 2>&1 || { tail -40 $(FUZZ_DIR)/fuzz-$$h.log; exit 1; }; \
		printf '%-18s %12s executions in %s s\n' $$h \
			"$$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ_DIR)/fuzz-$$h.log)" $(FUZZ_SECONDS); \
	done

fuzz-regression: fuzz-build
	cd $(FUZZ_DIR) && ctest -L fuzz --output-on-failure -j $(JOBS)

# core/, io/, check/ and their tests built for Linux on arm64 and for 64-bit Windows and run under qemu
# and Wine, and one row corpus run through the same driver on x86-64, arm64 and Windows, whose
# outputs must be byte for byte the same. Installs its compilers and emulators first; builds in
# build-cross-native, build-cross-arm64 and build-cross-win64. See scripts/cross-test.
cross-test:
	@JOBS=$(JOBS) scripts/cross-test
