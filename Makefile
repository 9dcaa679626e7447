# Tessoria: `make run` sets up, builds and starts the game; `make test` sets up, builds and runs
# every test. Both install missing Debian packages first (as root) or print the one line to do it.

BUILD    ?= build
FUZZ_BUILD ?= build/fuzz
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc)
FUZZ_SECONDS ?= 20

PACKAGES := g++ cmake ninja-build pkg-config make \
  libsdl2-dev libepoxy-dev libglm-dev libfreetype-dev libpng-dev \
  libvorbis-dev libogg-dev libbox2d-dev libebur128-dev fonts-noto-cjk fonts-dejavu-core \
  googletest libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  xvfb xauth xdotool xfonts-base libgl1-mesa-dri libegl-mesa0 libegl1 desktop-file-utils

# The browser build's tools: Debian's emscripten, what fetching and building the libraries'
# Debian source packages needs (tools/web/build_libs.sh), and optipng, which stores the site's
# images smaller (without it they are packed as they are).
WEB_PACKAGES := emscripten dpkg-dev autoconf automake libtool cmake ninja-build pkg-config make \
  python3 python3-fonttools python3-brotli optipng chromium
WEB_BUILD ?= build-web
WEB_PORT  ?= 8000

.PHONY: all deps web-deps web-libs web web-journey serve-web bench-web configure build run test unit e2e fuzz-build fuzz-smoke fuzz bench soak install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -qq && apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Tessoria needs these Debian packages. Install them with:"; \
	    echo "  sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi

web-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"

# The libraries the game links, built for the browser from Debian's source packages into a cache
# outside the work tree (${XDG_CACHE_HOME:-~/.cache}/tessoria-web), then a smoke program under node.
web-libs: deps web-deps
	@bash tools/web/build_libs.sh
	@bash tools/web/build_libs.sh --threads
	@bash tools/web/run_smoke.sh $(BUILD)/web-smoke

# The game for the browser into $(WEB_BUILD)/site, a static folder any web host serves: the
# start page, the engine, the game's data in packs, the service worker and the web app manifest,
# with compressed copies beside (tools/web/pack_site.py; the README says what a host must do).
web: configure web-deps
	@bash tools/web/build_libs.sh
	@bash tools/web/build_libs.sh --threads
	cmake --build $(BUILD) -j $(JOBS) --target data
	@bash tools/web/build_web.sh $(BUILD) $(WEB_BUILD)

# The same with the browser journey's build beside it ($(WEB_BUILD)/journey: the game with the
# scripted player of tests/web_journey), which `make test` plays in headless Chromium.
web-journey: configure web-deps
	@bash tools/web/build_libs.sh
	@bash tools/web/build_libs.sh --threads
	cmake --build $(BUILD) -j $(JOBS) --target data
	@bash tools/web/build_web.sh $(BUILD) $(WEB_BUILD) --journey

# Serves $(WEB_BUILD)/site on http://127.0.0.1:$(WEB_PORT)/ with the compressed copies.
serve-web:
	python3 tools/web/serve.py $(WEB_BUILD)/site --port $(WEB_PORT)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DTESSORIA_WEB_BUILD=$(abspath $(WEB_BUILD)) -DTESSORIA_FUZZ_BUILD=$(abspath $(FUZZ_BUILD))

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tessoria

# Unit, screen and real-window tests, the browser tests and a short run of every fuzz target, in
# one CTest run: the browser build and the fuzz build are tests of their own that the tests
# needing them wait for (fixtures), so they build while the unit tests run, and the real-time
# tests each take a few processors of their own.
test: build web-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz-build: deps
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) bash tools/fuzz_build.sh . $(FUZZ_BUILD)

fuzz-smoke: fuzz-build
	@bash tools/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Long fuzzing: every target for ten minutes.
fuzz: fuzz-build
	@bash tools/run_fuzz.sh $(FUZZ_BUILD) 600

bench: build
	@bash tools/run_bench.sh $(BUILD)

# The chart-load, play-frame and mixer benchmarks natively and as WebAssembly under node, one
# after the other: each figure's two times and their ratio; then, where `make web` has built the
# site, a first start's bytes and seconds to its first screen at 12 Mbit/s in headless Chromium.
bench-web: build web-deps
	@bash tools/web/build_libs.sh
	@bash tools/web/run_bench_web.sh $(BUILD) $(WEB_BUILD)

# The endurance run (not part of `make test`): 100 autoplayed songs headless under ASan/LSan,
# then 10 in a real window under Xvfb. SOAK_HEADLESS_PLAYS / SOAK_WINDOW_PLAYS shorten it.
soak: build
	@bash tools/run_soak.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
