# VPN Nimo desktop client. `make run` opens the app against the local stand-ins, `make test`
# runs every test, `make build` leaves the program at build/bin/vpn-nimo.
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
export NG_CLI_ANALYTICS := false

PROFILE ?= local
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVPN_NIMO_PROFILE=$(PROFILE)

WEB_SOURCES := $(shell find web/src web/public -type f 2>/dev/null) web/angular.json \
               web/package.json $(wildcard web/scripts/*) context/profiles/$(PROFILE).json
WEB_STAMP := web/dist/.built-$(PROFILE)

.PHONY: all build run test deps web native test-native test-sanitize test-windows test-web \
        test-journeys clean fuzz fuzz-targets test-fuzz

all: build

deps:
	@scripts/install-deps.sh

web/node_modules/.package-lock.json: web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

$(WEB_STAMP): web/node_modules/.package-lock.json $(WEB_SOURCES)
	rm -f web/dist/.built-*
	cd web && VPN_NIMO_PROFILE=$(PROFILE) npm run --silent build
	@touch $@

web: deps $(WEB_STAMP)

native: deps web
	cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)

build: native

run: build
	scripts/run.sh

# Every suite runs even when an earlier one failed; the target fails if any did.
test: build
	@failed=(); \
	for suite in test-native test-sanitize test-fuzz test-windows test-web test-journeys; do \
	  echo "=== $$suite"; \
	  $(MAKE) --no-print-directory $$suite || failed+=("$$suite"); \
	done; \
	if (($${#failed[@]})); then echo "failed suites: $${failed[*]}"; exit 1; fi; \
	echo "all suites passed"

test-native: build
	scripts/test-session.sh ctest --test-dir build --output-on-failure -j $(JOBS)

test-sanitize: deps web
	cmake -S . -B build-sanitize $(CMAKE_FLAGS) -DSANITIZE=ON -DVPN_NIMO_BENCHMARKS=OFF >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	scripts/test-session.sh ctest --test-dir build-sanitize -L unit --output-on-failure -j $(JOBS)

# The libFuzzer targets, built with clang under both sanitizers. `make fuzz` runs each for
# FUZZ_SECONDS; the test suite runs a fixed number of inputs so they keep building and passing.
FUZZ_SECONDS ?= 60
fuzz-targets: deps web
	cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DVPN_NIMO_FUZZ=ON -DVPN_NIMO_BENCHMARKS=OFF \
	  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target nimo_fuzz_targets

fuzz: fuzz-targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh build-fuzz

test-fuzz: fuzz-targets
	FUZZ_RUNS=20000 scripts/fuzz.sh build-fuzz

test-windows: deps
	@if [[ -x scripts/test-windows.sh ]]; then scripts/test-windows.sh; else echo "no Windows tests yet"; fi

test-web: web
	@if [[ -x scripts/test-web.sh ]]; then scripts/test-web.sh; else echo "no web tests yet"; fi

test-journeys: build
	@if [[ -x scripts/test-journeys.sh ]]; then scripts/test-journeys.sh; else echo "no journeys yet"; fi

clean:
	rm -rf build build-sanitize build-fuzz build-windows web/dist
