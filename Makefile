# QUENTARO: the two set-up commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN := build-asan
PLAY ?= play
# "next": the season's first Sunday, or the Tuesday after its last week run.
DATE ?= next
ARGS ?=

.PHONY: all deps run report test golden unit e2e bench install clean format format-check

# A build says what it compiles and links, and what the compiler warns: not
# the directories make enters nor each target it finds up to date, so that a
# build with nothing to do says one line. (pipefail: a failed build fails
# the step even though its lines pass through grep.)
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
QUIET := --no-print-directory | { grep --line-buffered -v -E '^\[ *[0-9]+%\] .*Built target ' || true; }
# $(call build,DIR[,TARGETS]): the build of DIR, said as one line.
build = @echo "cmake --build $(1) -j $(JOBS)$(if $(2), --target $(2))" && \
  cmake --build $(1) -j $(JOBS) $(if $(2),--target $(2)) -- $(QUIET)

all: deps
	@cmake -S . -B $(BUILD) -DQUENTARO_TESTS=OFF >/dev/null
	$(call build,$(BUILD))

deps:
	@tools/ensure-deps.sh build

# Build, prepare the play folder when it has no season yet, and start there.
run: all
	@mkdir -p $(PLAY)
	@for f in FOOTBALL.DAT SCHEDULE.93 1992STAT.DAT; do \
	  [ -e $(PLAY)/$$f ] || cp $(BUILD)/data/$$f $(PLAY)/$$f; done
	@[ ! -e QUENTAR5.DOC ] || [ -e $(PLAY)/QUENTAR5.DOC ] || cp QUENTAR5.DOC $(PLAY)/
	cd $(PLAY) && ../$(BUILD)/quentaro --date $(DATE) $(ARGS)

# The season's report of the play folder: as text here, and as a page.
report: all
	$(BUILD)/quentaro-report --dir $(PLAY)
	$(BUILD)/quentaro-report --dir $(PLAY) --html $(PLAY)/report.html

# Unit and screen tests under the sanitizers, then the end-to-end tests of
# the real binary in a real terminal emulator.
test:
	@tools/ensure-deps.sh test
	cmake -S . -B $(ASAN) -DQUENTARO_SANITIZE=ON -DQUENTARO_E2E=OFF -DQUENTARO_WERROR=ON >/dev/null
	$(call build,$(ASAN))
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD) -DQUENTARO_TESTS=OFF -DQUENTARO_E2E=ON -DQUENTARO_WERROR=ON >/dev/null
	$(call build,$(BUILD))
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: all
	@tools/ensure-deps.sh bench
	/usr/bin/python3 bench/bench.py $(BUILD)
	/usr/bin/python3 bench/report_bench.py $(BUILD)

# Rewrites the golden files under tests/golden from the screens as they are
# now, after a deliberate change; the diff is reviewed in the commit.
golden:
	@tools/ensure-deps.sh test
	cmake -S . -B $(ASAN) -DQUENTARO_SANITIZE=ON -DQUENTARO_E2E=OFF -DQUENTARO_WERROR=ON >/dev/null
	$(call build,$(ASAN),unit_tests screens_tests)
	rm -f tests/golden/*.screen tests/golden/*.terminal
	QUENTARO_UPDATE_GOLDEN=1 $(ASAN)/unit_tests --gtest_brief=1
	QUENTARO_UPDATE_GOLDEN=1 $(ASAN)/screens_tests --gtest_brief=1
	git status --short tests/golden

PREFIX ?= /usr/local
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The project's style is .clang-format; CI refuses code that is not in it.
format:
	@tools/ensure-deps.sh format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@tools/ensure-deps.sh format
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	python3 tools/function-lengths.py src

clean:
	rm -rf $(BUILD) $(ASAN)
