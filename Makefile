# Sunday Spread Sage: `make run` plays the shipped season, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ make cmake pkg-config libgtest-dev libasound2-dev tmux libvterm-dev libncurses-dev nlohmann-json3-dev groff-base dpkg-dev
PREFIX ?= /usr/local

.PHONY: all run test build deps bench format clean install package

all: build

# Installs what is missing when run as root; otherwise names the exact command.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages. Run:"; echo "  sudo apt-get install $$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# sss plays the user's season folder, made from the shipped files the first time.
run: build
	$(BUILD)/sss $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# The .deb lands in $(BUILD)/; CPack finds the programs among the files with `file`.
package: PACKAGES += file
package: build
	cmake --build $(BUILD) --target package

bench: PACKAGES += libbenchmark-dev
bench: build
	cmake --build $(BUILD) --target sss-bench -j $(JOBS) && $(BUILD)/bench/sss-bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
