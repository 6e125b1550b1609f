# Thin wrapper over the CMake presets.
JOBS ?= 2
PREFIX ?= /usr/local
# cmake --build runs make again; inside this make it would print every
# directory it enters and leaves.
MAKEFLAGS += --no-print-directory

.PHONY: all run test test-clang clean

all:
	bash scripts/configure.sh release
	cmake --build --preset release -j $(JOBS)

# The tool's only exit status is 1; anything else (a signal too) is a failure.
run: all
	@status=0; ./build/release/quelmar || status=$$?; \
	if [ $$status -ne 1 ]; then echo "quelmar ended with status $$status, not 1" >&2; exit 1; fi

test:
	bash scripts/configure.sh dev
	cmake --build --preset dev -j $(JOBS)
	bash scripts/run_tests.sh dev

test-clang:
	bash scripts/configure.sh dev-clang
	cmake --build --preset dev-clang -j $(JOBS)
	bash scripts/run_tests.sh dev-clang

clean:
	rm -rf build

.PHONY: sanitize fuzz fuzz-smoke bench install cross-check

sanitize:
	bash scripts/configure.sh sanitize
	cmake --build --preset sanitize -j $(JOBS)
	bash scripts/run_tests.sh sanitize

fuzz:
	bash scripts/configure.sh fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz-smoke: fuzz
	bash fuzz/smoke.sh build/fuzz

bench:
	bash scripts/configure.sh bench
	cmake --build --preset bench -j $(JOBS)

# Builds for i686 and aarch64 and runs the whole-run tests against them.
cross-check:
	bash scripts/cross_check.sh

# DESTDIR, when set, is honoured by cmake --install.
install: all
	cmake --install build/release --prefix $(PREFIX) --strip

.PHONY: windows windows-check

# quelmar.exe for x86-64 Windows, cross-built with mingw-w64.
windows:
	bash scripts/configure.sh windows
	cmake --build --preset windows -j $(JOBS)

# Builds quelmar.exe and runs the whole-run tests and the key wait test
# against it under wine.
windows-check:
	bash scripts/windows_check.sh

.PHONY: docs docs-check

# doc/chain.svg and doc/modes.svg of the example and doc/own-chain.svg of
# another chain, drawn by quelmar-draw from the tool's reports, and the
# charts of the README's design example, drawn by quelmar-speeds.
docs: all
	bash scripts/pictures.sh draw

# Redraws the pictures in a temporary folder and fails when doc/ differs.
docs-check: all
	bash scripts/pictures.sh check

.PHONY: package package-check package-reproducible

# The Debian package, the Windows zip and their SHA256SUMS, in build/package.
package:
	bash scripts/package.sh

# Lintian, then the packages installed and run as a user would, then removed;
# the installed documents' links, the zip's documents, a build from git archive.
package-check: package
	bash scripts/package_check.sh

# make package in a clean clone of the last commit and in the output of git
# archive: the same bytes.
package-reproducible:
	bash scripts/package_reproducible.sh

.PHONY: lint-scripts

# shellcheck on every shell script of the project.
lint-scripts:
	bash scripts/lint_scripts.sh
