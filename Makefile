# The two commands a new user needs: `make run` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
GEN := -G Ninja
# CI builds the tests with sanitizers and warnings as errors.
ifdef CI
TEST_BUILD := $(ASAN_BUILD)
TEST_FLAGS := -DHOLDLINE_SANITIZE=ON -DHOLDLINE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DHOLDLINE_FRONTEND=ON
else
TEST_BUILD := $(BUILD)
TEST_FLAGS :=
endif

.PHONY: all bootstrap build run test tables bench fuzz soak clean

all: build

bootstrap:
	@bash scripts/bootstrap.sh

$(BUILD)/build.ninja: | bootstrap
	@cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: bootstrap $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/holdline $(ARGS)

tables: build
	@./$(BUILD)/holdline-tables

test: bootstrap
	@cmake -S . -B $(TEST_BUILD) $(GEN) $(TEST_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@./$(TEST_BUILD)/holdline-tables
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# This tree and the base commit (BENCH_BASE=732a25a; none to skip it), side by side.
bench: bootstrap
	@JOBS=$(JOBS) bash scripts/bench.sh $(ARGS)

fuzz: bootstrap
	@HOLDLINE_FUZZ=1 bash scripts/bootstrap.sh
	@CXX=clang++-14 CC=clang-14 cmake -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLDLINE_FUZZ=ON -DHOLDLINE_FRONTEND=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@bash scripts/fuzz.sh build-fuzz

# The bot through every level with waves, on seeds 1 to 3, in the sanitizer build.
soak: bootstrap
	@cmake -S . -B $(ASAN_BUILD) $(GEN) -DHOLDLINE_SANITIZE=ON -DHOLDLINE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DHOLDLINE_FRONTEND=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target holdline-sim
	@SOAK_JOBS=$(JOBS) bash scripts/soak.sh ./$(ASAN_BUILD)/holdline-sim 1 2 3

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-bench-base build-fuzz
	git worktree prune
