# Sunday Spread Sage: `make run` plays the shipped season, `make test` runs every test.
BUILD ?= build
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ make cmake pkg-config libgtest-dev libasound2-dev tmux libvterm-dev libncurses-dev nlohmann-json3-dev groff-base dpkg-dev
PREFIX ?= /usr/local

.PHONY: all run test build deps bench format clean install uninstall package lint-package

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

# Builds only what is installed: the programs in $(PREFIX)/bin, where that
# prefix's users have their PATH. `make uninstall` removes it all again, the
# folders the install made included.
install: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target shipped -j $(JOBS)
	packaging/install.sh "$(BUILD)" "$(PREFIX)" "$(DESTDIR)"

uninstall:
	packaging/uninstall.sh "$(BUILD)"

# The .deb is built apart in $(PACKAGE_BUILD)/ as a packager builds it: with
# the hardening flags dpkg-buildflags gives, without the tests, the programs
# in /usr/games. CPack finds the programs among the files with `file`.
package: PACKAGES += file
package: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
	  -DSSS_DEBIAN_PACKAGE=ON \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) --target package -j $(JOBS)

# Debian's own checks of the .deb: an error or a warning fails.
lint-package: PACKAGES += lintian
lint-package: package
	lintian --pedantic --display-info --fail-on error,warning $(PACKAGE_BUILD)/sunday-spread-sage_*.deb

bench: PACKAGES += libbenchmark-dev
bench: build
	cmake --build $(BUILD) --target sss-bench -j $(JOBS) && $(BUILD)/bench/sss-bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD)
