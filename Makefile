# The two commands for a newcomer are `make run` and `make test`; the rest are for developers.
JOBS ?= $(shell nproc)
ASSETS := build/assets

.PHONY: all bootstrap configure build assets run demo test asan release bench fuzz clean

all: build

bootstrap:
	@tools/bootstrap.sh

configure: bootstrap
	@cmake --preset debug >/dev/null

build: configure
	cmake --build --preset debug -j $(JOBS)
	tools/build_assets.sh $(ASSETS)

assets: bootstrap
	tools/build_assets.sh $(ASSETS)

# A window where there is a display, the headless demo otherwise.
run: build
	tools/run.sh

test: build
	ctest --preset debug -j $(JOBS)

asan: bootstrap assets
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

release: bootstrap assets
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

bench: release
	build-release/bin/ombrelune_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

fuzz: bootstrap
	tools/fuzz.sh

clean:
	rm -rf build build-release build-asan build-fuzz
