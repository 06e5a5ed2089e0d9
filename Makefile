# Bubble — the two commands that matter are `make play` and `make test`.

# Playing needs these; the tests, benchmarks and the phone bridge's check need the rest.
PLAY_PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
                 libsdl2-mixer-dev libchipmunk-dev rapidjson-dev libpugixml-dev libsqlite3-dev \
                 libcurl4-openssl-dev zlib1g-dev libcairo2-dev fonts-wqy-microhei lame libmpg123-dev
TEST_PACKAGES := libgtest-dev libbenchmark-dev openjdk-17-jdk-headless xvfb xauth
# The browser build: emscripten, Debian's source tools (the libraries are built from source
# packages, sqlite's one-file form with tcl), fonttools for the font subset, optipng and zopfli.
WEB_PACKAGES := emscripten dpkg-dev tcl python3-fonttools optipng zopfli brotli rapidjson-dev cmake ninja-build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: deps deps-test deps-web configure configure-test build build-test play test test-normal test-asan test-web bench fuzz web clean

deps:
	@./.ci/install-deps $(PLAY_PACKAGES)

deps-test:
	@./.ci/install-deps $(PLAY_PACKAGES) $(TEST_PACKAGES)

deps-web:
	@./.ci/install-deps $(WEB_PACKAGES)

# A build first configured here (by `make build` or `make play`) has no test programs, whatever
# happens to be installed; `make build-test` turns them on.
build/build.ninja:
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF -DBUBBLE_JNI=OFF \
	      $(CMAKE_FLAGS)

configure: deps build/build.ninja

build: configure
	cmake --build build -j $(JOBS)

# Configured again each time: a build first made by `make play` has no tests in it.
configure-test: deps-test
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLE_TESTS=ON -DBUBBLE_BENCH=ON -DBUBBLE_JNI=ON $(CMAKE_FLAGS)

build-test: configure-test
	cmake --build build -j $(JOBS)

# Only the game and its assets, even in a build/ that `make build-test` configured with tests.
play: configure
	cmake --build build -j $(JOBS) --target bubble
	./build/bubble play

test: test-normal test-asan test-web

test-normal: build-test
	ctest --test-dir build $(CTEST_FLAGS)

# The sanitizer build draws no assets of its own: it reads those of build/.
test-asan: build-test
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
	      -DBUBBLE_SANITIZE=ON -DBUBBLE_TESTS=ON -DBUBBLE_JNI=ON -DBUBBLE_BENCH=OFF -DBUBBLE_PREBUILT_RESOURCES=$(CURDIR)/build/resources $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	      ctest --test-dir build-asan $(CTEST_FLAGS)

# The browser build in Debian's chromium, driven by the npm driver pinned in tests/web's lock
# file; the touch points come from the native layout (the "web" suite writes them).
test-web: web build-test
	@./.ci/install-deps chromium
	@command -v npm >/dev/null || ./.ci/install-deps nodejs npm
	ctest --test-dir build -R '^web$$' --output-on-failure
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && node --test --test-reporter=spec web.test.js

bench: build-test
	@for b in build/bench/*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# One fuzz target per loader, FUZZ_SECONDS each (ten minutes), at most FUZZ_JOBS at once and
# niced: libFuzzer through clang when it is installed, else the seeded mutation driver. The
# corpora grow under build-fuzz/corpus/; the seeds stay in tests/fuzz/. FUZZ_TARGETS=ad_picture
# (names as in tests/fuzz/) builds and runs only those.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 6
FUZZ_TARGETS ?=
FUZZ_CXX ?= $(shell command -v clang++-14 || command -v clang++)
FUZZ_CC ?= $(shell command -v clang-14 || command -v clang)

fuzz: build
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DBUBBLE_FUZZ=ON \
	      -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF -DBUBBLE_JNI=OFF -DBUBBLE_PREBUILT_RESOURCES=$(CURDIR)/build/resources \
	      $(if $(FUZZ_CXX),-DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_C_COMPILER=$(FUZZ_CC))
	cmake --build build-fuzz -j $(JOBS) --target $(if $(FUZZ_TARGETS),$(addprefix fuzz_,$(FUZZ_TARGETS)),fuzzers)
	./tools/fuzz/run-all build-fuzz/fuzz build-fuzz/corpus $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# build-web/, ready to serve; the libraries it needs are built once and cached outside the tree
# (tools/web/build-deps). The native build draws the assets.
web: build deps-web
	@JOBS=$(JOBS) ./tools/web/build-web
	@node hosts/web/stage.mjs build-web build/web-icons

clean:
	rm -rf build build-asan build-fuzz build-web build-web-obj
