# The two everyday commands: `make run` plays the game, `make test` runs every test.
# Both install missing Debian packages first (scripts/deps.txt).

PRESET ?= default
BUILD_DIR := build/$(PRESET)
RUN_ARGS ?=

.PHONY: all deps configure build run test sanitize fuzz bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Opens the game window; without a display the game itself falls back to the
# offscreen backend, says so, and leaves a screenshot of its last frame.
run: build
	@$(BUILD_DIR)/brindlecove --backend window $(RUN_ARGS)

# A short account: counts per folder of tests/, totals, failures in full.
test: build
	@bash scripts/test.sh $(PRESET)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# The save and content loaders under libFuzzer, FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 45
fuzz: deps
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	@$(BUILD_DIR)/brindlecove_bench

clean:
	rm -rf build
