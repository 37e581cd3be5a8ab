# Sunday Spread Sage: `make run` plays the shipped season, `make test` runs every test.
BUILD ?= build
PACKAGE_BUILD ?= build-package
INSTALL_BUILD ?= build-install
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# What building the programs needs, and what the tests need besides.
BUILD_PACKAGES := g++ make cmake pkg-config libasound2-dev libncurses-dev nlohmann-json3-dev
TEST_PACKAGES := libgtest-dev libvterm-dev tmux groff-base
PACKAGES := $(BUILD_PACKAGES) $(TEST_PACKAGES) dpkg-dev
PREFIX ?= /usr/local

.PHONY: all run test build deps build-deps bench format clean install uninstall package lint-package

all: build

MISSING = $$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done)

# Installs what is missing when run as root; otherwise names the exact command.
deps:
	@missing=$(call MISSING,$(PACKAGES)); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages. Run:"; echo "  sudo apt-get install $$missing"; exit 1; \
	  fi; \
	fi

# An install changes no system packages: a missing one is named with the
# command that installs it.
build-deps:
	@missing=$(call MISSING,$(BUILD_PACKAGES)); \
	if [ -n "$$missing" ]; then \
	  echo "Missing Debian packages to build sss. Run:"; echo "  sudo apt-get install" $$missing; exit 1; \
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

# Builds only what is installed, apart in $(INSTALL_BUILD)/ without the tests
# (so no test package is needed), for $(PREFIX), which the manual pages name:
# the programs in $(PREFIX)/bin, where that prefix's users have their PATH.
# `make uninstall` removes it all again, the folders the install made included.
install: build-deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(INSTALL_BUILD) --target shipped -j $(JOBS)
	packaging/install.sh "$(INSTALL_BUILD)" "$(PREFIX)" "$(DESTDIR)"

uninstall:
	packaging/uninstall.sh "$(INSTALL_BUILD)"

# The quick .deb, built apart in $(PACKAGE_BUILD)/ with CPack as debian/rules
# builds it: the hardening flags dpkg-buildflags gives, without the tests,
# sss in /usr/games, and the files debhelper would add taken from debian/.
# CPack finds the programs among the files with `file`. The Debian way is
# `dpkg-buildpackage -us -uc -b`.
package: PACKAGES += file
package: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
	  -DSSS_DEBIAN_PACKAGE=ON -DSSS_WITHOUT_DEBHELPER=ON \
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
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(INSTALL_BUILD)
