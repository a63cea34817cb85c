# The two commands of the README, and the benchmark run.
#   make demo   installs what is missing, builds build/release and runs the demo database
#               program (DEMO=) beside its image generator for DEMO_SECONDS
#   make test   installs what is missing, builds build/asan and build/fuzz and runs every test
#   make bench  builds build/release and prints each benchmark's ratio to its baseline
#   make format formats every tracked C/C++ file with the tree's .clang-format
#   make see    builds build/release and starts an image generator (IG=) beside the DIS test sender
#   make fuzz   builds build/fuzz (clang-14, libFuzzer) with one harness per input surface;
#               with FUZZ_SECONDS=n (or FUZZ_RUNS=n) it runs each harness that long on its
#               seeds, FUZZ_JOBS at a time (FUZZ_FLAGS adds libFuzzer flags), and prints the
#               inputs run and the crashes found
#   make fuzz-coverage  builds build/fuzz-cov (the harnesses with clang's coverage) and prints
#               the lines of each harness's readers that its corpus in build/fuzz reaches

JOBS      ?= $(shell nproc)
# The demo database program `make demo` runs beside the image generator its demo file
# (bin/<program>.demo) pairs it with, and how long both run before they are stopped.
DEMO         ?= lu_osgearth_dis
DEMO_SECONDS ?= 20

# The image generator `make see` starts: lu_osgsim_freeglut, lu_osgsim, lu_osgsim_diguy or lu_osgearth.
IG        ?= lu_osgsim_freeglut

FUZZ_SECONDS ?=
FUZZ_RUNS    ?=
FUZZ_JOBS    ?= 4
FUZZ_FLAGS   ?=

.PHONY: deps demo test bench see fuzz fuzz-coverage build-asan build-release build-fuzz clean format format-check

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

# The same harnesses with clang's source-based coverage, to count what a corpus reaches.
COVERAGE_FLAGS = -O1 -gline-tables-only -fprofile-instr-generate -fcoverage-mapping
build/fuzz-cov/build.ninja: | deps
	cmake -S . -B build/fuzz-cov -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_CXX_FLAGS_DEBUG="$(COVERAGE_FLAGS)" -DCMAKE_C_FLAGS_DEBUG="$(COVERAGE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate"

fuzz-coverage: deps build/fuzz-cov/build.ninja
	cmake --build build/fuzz-cov -j $(JOBS) --target fuzz_harnesses
	@bash fuzz/coverage.sh build/fuzz-cov build/fuzz

fuzz: build-fuzz
ifneq ($(FUZZ_SECONDS)$(FUZZ_RUNS),)
	@FUZZ_FLAGS="$(FUZZ_FLAGS)" bash fuzz/long-run.sh build/fuzz "$(FUZZ_SECONDS)" "$(FUZZ_RUNS)" $(FUZZ_JOBS)
endif

# The tests that draw get the run's own X server from a CTest fixture (scripts/xvfb-fixture.sh).
# The harnesses' short runs (label "fuzz") run among the other tests: both trees are built first.
test: format-check build-asan build-fuzz
	cd build/asan && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Debian 12's clang-format; the style's options are those version 14 knows.
CLANG_FORMAT ?= clang-format
SOURCES = git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp'

format: deps
	$(SOURCES) | xargs -0 $(CLANG_FORMAT) -i

# Stops with the names of the files that are not formatted.
format-check: deps
	@bad=$$($(SOURCES) | xargs -0 -n 50 -P $(JOBS) $(CLANG_FORMAT) --dry-run --Werror 2>&1 \
	  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$bad" ]; then echo "Not formatted (run make format):"; echo "$$bad"; exit 1; fi

# The image generators find their home (databases, models, default.db) in the build tree.
demo: export LUMBRA_DIR ?= $(CURDIR)/build/release/viewer-home
demo: export OSG_FILE_PATH ?= $(CURDIR)/build/release/viewer-home
demo: build-release
	@bash scripts/demo.sh build/release $(DEMO) $(DEMO_SECONDS)

# Both in a network namespace of their own; the window on DISPLAY, else a screenshot.
see: build-release
	@bash scripts/see-it.sh build/release $(IG)

# The display benchmarks draw into a GL window: every benchmark runs under Xvfb.
bench: build-release
	@xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash scripts/bench-ratios.sh build/release/bench

clean:
	rm -rf build
