# Bubble — the two commands that matter are `make play` and `make test`.

PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsdl2-mixer-dev libchipmunk-dev rapidjson-dev libpugixml-dev libsqlite3-dev \
            libcurl4-openssl-dev libcairo2-dev fonts-wqy-microhei lame libgtest-dev \
            libbenchmark-dev openjdk-17-jdk-headless xvfb xauth
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: deps configure build play test test-normal test-asan bench clean

deps:
	@./.ci/install-deps $(PACKAGES)

build/build.ninja:
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

configure: deps build/build.ninja

build: configure
	cmake --build build -j $(JOBS)

play: build
	./build/bubble play

test: test-normal test-asan

test-normal: build
	ctest --test-dir build $(CTEST_FLAGS)

# The sanitizer build draws no assets of its own: it reads those of build/.
test-asan: build
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
	      -DBUBBLE_SANITIZE=ON -DBUBBLE_BENCH=OFF -DBUBBLE_PREBUILT_RESOURCES=$(CURDIR)/build/resources $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	      ctest --test-dir build-asan $(CTEST_FLAGS)

bench: build
	@for b in build/bench/*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf build build-asan
