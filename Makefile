# The two commands of the README, and the benchmark run.
#   make demo   installs what is missing, builds build/release and runs the demo program
#   make test   installs what is missing, builds build/asan and build/fuzz and runs every test
#   make bench  builds build/release and prints each benchmark's ratio to its baseline
#   make fuzz   builds build/fuzz (clang-14, libFuzzer) with one harness per input surface;
#               with FUZZ_SECONDS=n (or FUZZ_RUNS=n) it runs each harness that long on its
#               seeds, FUZZ_JOBS at a time (FUZZ_FLAGS adds libFuzzer flags), and prints the
#               inputs run and the crashes found

JOBS      ?= $(shell nproc)
# The program `make demo` runs, relative to build/release, with its arguments.
DEMO      ?= framework/rtc/rtdemo_session.sh
DEMO_ARGS ?=

FUZZ_SECONDS ?=
FUZZ_RUNS    ?=
FUZZ_JOBS    ?= 4
FUZZ_FLAGS   ?=

.PHONY: deps demo test bench fuzz build-asan build-release build-fuzz clean

deps:
	@bash scripts/install-deps.sh

build/asan/build.ninja: | deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g"

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release

# Only the fuzz tree is built with clang; -gline-tables-only keeps the reports' lines.
build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only"

build-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

build-release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

build-fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target fuzz_harnesses

fuzz: build-fuzz
ifneq ($(FUZZ_SECONDS)$(FUZZ_RUNS),)
	@FUZZ_FLAGS="$(FUZZ_FLAGS)" bash fuzz/long-run.sh build/fuzz "$(FUZZ_SECONDS)" "$(FUZZ_RUNS)" $(FUZZ_JOBS)
endif

# The harnesses' short runs (label "fuzz") run among the other tests: both trees are built first.
# -noreset: the server otherwise resets whenever its last client leaves, and a client of
# a parallel test connecting during the reset is refused its display.
test: build-asan build-fuzz
	cd build/asan && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --no-tests=error -j $(JOBS)

# The image generators find their home (databases, models, default.db) in the build tree.
demo: export LUMBRA_DIR ?= $(CURDIR)/build/release/viewer-home
demo: export OSG_FILE_PATH ?= $(CURDIR)/build/release/viewer-home
demo: build-release
	cd build/release && ./$(DEMO) $(DEMO_ARGS)

bench: build-release
	@bash scripts/bench-ratios.sh build/release/bench

clean:
	rm -rf build
