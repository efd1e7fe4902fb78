// What the tests of the published client against kelvkb serve share: bounded waits on a
// file of reports that grows while the server runs, and the count of passed cases.
"use strict";
const fs = require("node:fs");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// lines(): the complete lines of the file so far; until(from, check, what) waits, bounded,
// until the lines from `from` on satisfy check.
function watchedWire(file) {
    const lines = () => fs.readFileSync(file, "utf8").split("\n").slice(0, -1);
    async function until(from, check, what) {
        for (let i = 0; i < 500; ++i) {
            if (check(lines().slice(from))) {
                return;
            }
            await sleep(20);
        }
        throw new Error("the keyboard never received " + what);
    }
    return { lines, until };
}

// test(name, body) runs one case and reports it; finish() prints the count and exits,
// 0 only when every case passed.
function caseRunner() {
    let passed = 0;
    let failed = 0;
    async function test(name, body) {
        try {
            await body();
            ++passed;
            console.log("ok " + name);
        } catch (error) {
            ++failed;
            console.log("FAILED " + name + ": " + (error.stack || error));
        }
    }
    function finish() {
        console.log(passed + " passed, " + failed + " failed");
        process.exit(failed === 0 ? 0 : 1);
    }
    return { test, finish };
}

module.exports = { sleep, watchedWire, caseRunner };
