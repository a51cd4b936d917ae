# make run   - install what is missing, build, start the program
# make test  - install what is missing, build, run the tests under C and under the users' locale
BUILD ?= build
PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libgl-dev \
           libswe-dev swe-basic-data swe-standard-data libshp-dev libgtest-dev libgmock-dev libbenchmark-dev \
           fonts-dejavu-core qt6-translations-l10n locales python3
# The locale of the users (a decimal comma): the tests run under it as well as under C.
USERS_LOCALE = ru_RU.UTF-8

.PHONY: all deps locale configure build run test clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -q && $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

locale: deps
	@if ! locale -a 2>/dev/null | grep -qixE 'ru_RU\.utf-?8'; then \
	  echo "Generating the locale $(USERS_LOCALE)"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO localedef -i ru_RU -f UTF-8 $(USERS_LOCALE); \
	fi

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/zyq3astro

test: build locale
	cd $(BUILD) && LC_ALL=C QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$$(nproc)
	cd $(BUILD) && LC_ALL=$(USERS_LOCALE) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$$(nproc)

clean:
	rm -rf $(BUILD)
