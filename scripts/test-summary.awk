# Reads a map of "suite folder" lines, then ctest's output; prints the tests
# that ran per folder of tests/, the totals, and each failure with the output
# ctest showed for it. Variables: logfile (where the full output is), exe (the
# test program, for the rerun hint).

FILENAME == ARGV[1] {
    if (!($1 in folderOf)) folderOf[$1] = $2
    next
}

function plural(n, word) { return n == 1 ? word : word "s" }

function before(a, b) { return (a == "other") != (b == "other") ? b == "other" : a < b }

function endFailure() {
    if (inFailure) print ""
    inFailure = 0
}

# "  12/1843 Test  #12: Suite.Name ........   Passed    0.01 sec"
/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
    endFailure()
    line = $0
    sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +/, "", line)
    name = line
    sub(/ .*/, "", name)
    result = substr(line, length(name) + 1)
    sub(/^[ .]*/, "", result)
    ++total
    suite = name
    sub(/\..*/, "", suite)
    bare = suite
    sub(/.*\//, "", bare)  # "Rows/Table" was instantiated from "Table"
    folder = (bare in folderOf) ? folderOf[bare] : "other"
    if (!(folder in count)) order[++folders] = folder
    ++count[folder]
    if (!((folder, suite) in seen)) {
        seen[folder, suite] = 1
        ++suites[folder]
    }
    if (result ~ /^Passed/) {
        ++passed
    } else if (result ~ /^\*\*\*Skipped/) {
        skipped[++skips] = name
    } else {
        failed[++failures] = name
        print "FAILED  " name "  (" result ")"
        inFailure = 1
    }
    next
}

/^ *Start +[0-9]+: / { endFailure(); next }
/^[0-9]+% tests passed/ { endFailure(); finished = 1; next }
/^Total Test time/ { seconds = ($NF == "sec") ? $(NF - 1) : $NF; next }
finished { next }
inFailure { print "  | " $0; next }
# Anything else before the summary is ctest talking about itself (a test it
# could not find or start); it is worth seeing.
!/^Test project / && !/^ *$/ { print }

END {
    if (total == 0) {
        print "No test ran; ctest's output is in " logfile
        exit
    }
    # Folders in name order, tests from outside tests/ last.
    for (i = 2; i <= folders; ++i)
        for (j = i; j > 1 && before(order[j], order[j - 1]); --j) {
            t = order[j]; order[j] = order[j - 1]; order[j - 1] = t
        }
    print "Tests run, by folder of tests/:"
    for (i = 1; i <= folders; ++i) {
        f = order[i]
        printf "  %-14s %5d %s in %3d %s\n", f, count[f], plural(count[f], "test"), suites[f], plural(suites[f], "suite")
    }
    printf "%d %s, %d passed, %d failed", total, plural(total, "test"), passed, failures
    if (skips > 0) printf ", %d skipped", skips
    if (seconds != "") printf " (%s s)", seconds
    print ""
    if (failures > 0) {
        print "Failed:"
        for (i = 1; i <= failures; ++i) print "  " failed[i]
        if (index(failed[1], ".")) print "Run one alone: " exe " --gtest_filter='" failed[1] "'"
    }
    if (skips > 0) {
        # The picture harnesses skip themselves unless BRINDLECOVE_SHOT_DIR names a folder.
        print "Skipped:"
        for (i = 1; i <= skips; ++i) print "  " skipped[i]
    }
    print "ctest's full output: " logfile
}
