# Gravelmoor: `make run` starts the game, `make test` runs every test (normal and sanitizer builds).
# Both install missing Debian packages first (with sudo when not root).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs under `make fuzz`; FUZZ_TARGETS picks some (all by default).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: all deps build run test test-fast test-sanitize bench bench-long fuzz format clean
.PHONY: web serve-web test-web

all: build

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/gravelmoor $(ARGS)

# Every test: the normal build, the address/undefined sanitizer build (with the distribution's shared
# Box2D, so both ways of linking it are built and tested), then the browser build in
# headless Chromium and in node against the desktop's summaries.
test: test-fast test-sanitize test-web

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAVELMOOR_SANITIZE=ON -DGRAVELMOOR_BUILD_BENCH=OFF -DGRAVELMOOR_BOX2D_FROM_SOURCE=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 1800

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Fuzzing with clang's libFuzzer (installed here if missing); the tests only replay the kept inputs.
fuzz: deps
	@./tools/install-fuzz-deps.sh
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVELMOOR_FUZZ=ON -DGRAVELMOOR_BUILD_TESTS=OFF -DGRAVELMOOR_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# A fresh game played by the autoplayer for LONG_SECONDS simulated seconds (four hours by default, about
# as long as it takes to build the last ore), one line per simulated half hour: wall time, dynamic bodies,
# Box2D contacts, shards paid and the ore on the machine; the run's summary last.
LONG_SECONDS ?= 14400
bench-long: build
	@d=$$(mktemp -d) && ./$(BUILD)/gravelmoor --headless --autoplay --seed 1 --seconds $(LONG_SECONDS) \
		--report-every 1800 --data-dir $$d; status=$$?; rm -rf $$d; exit $$status

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The game in the browser: build-web/index.html (+ .js, .wasm, .data). The libraries are built once from
# the distribution's source packages into a prefix cached under ~/.cache/gravelmoor-web.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

web:
	BUILD_WEB=$(WEB_BUILD) ./tools/web/build.sh

serve-web: web
	python3 tools/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# The browser test in headless Chromium, then the same seeds played headless in node and natively.
test-web: web build
	cd web && npm ci --no-audit --no-fund --silent
	node web/browser-test.mjs $(WEB_BUILD)
	./tools/web/compare-headless.sh $(BUILD) $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
