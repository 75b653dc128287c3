# Brimtaloon: `make run` installs, builds the program with its data and starts it; `make test`
# installs, checks that every source file is formatted, builds everything (the tests and
# benchmarks too) and runs every test (also once under AddressSanitizer and
# UndefinedBehaviorSanitizer).

PACKAGES := cmake make g++ clang libclang-rt-dev pkg-config libsdl1.2-dev libsdl-mixer1.2-dev \
            libfltk1.3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils \
            xfonts-base fonts-urw-base35 clang-format
# The home page's opener: xdg-open is a shell script and needs none of the Perl modules and the
# terminal that the package recommends, so these go in without recommendations.
LEAN_PACKAGES := xdg-utils
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The test runs keep their output in a log as they print it, and a failure in a pipe fails.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
# The number of cases that a CTest run's log says passed.
passed = $$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$$/\1/p' $(1))

.PHONY: all deps configure program build run test format-check format test-main test-asan fuzz-smoke clean

all: build

deps:
	@missing=""; lean=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	for p in $(LEAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || lean="$$lean $$p"; \
	done; \
	if [ -n "$$missing$$lean" ]; then \
	  echo "Installing:$$missing$$lean"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  { [ -z "$$missing" ] || $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; } && \
	  { [ -z "$$lean" ] || $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$lean; }; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The program folder alone: the executable, its icon and its game data.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target brimtaloon

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: program
	cd $(BUILD)/bin && ./brimtaloon

# Ends on one line that says what ran and passed.
test: format-check test-main test-asan fuzz-smoke
	@echo "make test passed: $(words $(SOURCES)) files formatted;" \
	  "$(call passed,$(BUILD)/ctest.log) cases;" \
	  "$(call passed,$(ASAN_BUILD)/ctest.log) cases under ASan + UBSan;" \
	  "$$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' $(FUZZ_BUILD)/fuzz.log) fuzzing runs of the bank reader"

# Every source file stands as clang-format writes it (.clang-format); `make format` makes it so.
SOURCES = $(shell find engine game launcher platform tools tests bench -name '*.cpp' -o -name '*.h')

format-check: deps
	@echo "clang-format --dry-run --Werror: $(words $(SOURCES)) source files"
	@clang-format --dry-run --Werror $(SOURCES)

format: deps
	clang-format -i $(SOURCES)

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) | tee ctest.log

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBRIM_SANITIZE=ON -DBRIM_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) | tee ctest.log

fuzz-smoke: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_COMPILER=clang -DBRIM_FUZZ=ON -DBRIM_TESTS=OFF -DBRIM_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target bank_fuzz
	tests/fuzz/make_corpus.sh $(FUZZ_BUILD)/corpus
	@echo "bank_fuzz: 45 s of fuzzing the bank reader (its output in $(FUZZ_BUILD)/fuzz.log)"
	@SDL_VIDEODRIVER=dummy $(FUZZ_BUILD)/bin/bank_fuzz -max_total_time=45 -rss_limit_mb=2048 \
	  $(FUZZ_BUILD)/corpus > $(FUZZ_BUILD)/fuzz.log 2>&1 || { tail -n 60 $(FUZZ_BUILD)/fuzz.log; exit 1; }

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
