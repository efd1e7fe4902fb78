// The published RGB SDK client (openrgb-sdk) against kelvkb.exe serve over the shipped
// KELVKB_DLL.dll: a Direct update, a zone and a mode, each checked against the reports the
// doubles of hid.dll and setupapi.dll recorded ("set" with a feature report's command
// bytes, "write N: BYTES" with an output report's). Usage: node serve_dll_test.js PORT WIRE
"use strict";
const assert = require("node:assert");
const { Client } = require("openrgb-sdk");
const { watchedWire, caseRunner } = require("./wire_test_kit");

const port = Number(process.argv[2]);
const { lines, until: untilWire } = watchedWire(process.argv[3]);
const { test, finish } = caseRunner();

// The output reports of the wire, as arrays of byte texts.
const writes = (wire) =>
    wire.filter((l) => l.startsWith("write ")).map((l) => l.split(": ")[1].split(" "));

// The last user picture on the wire: its slot command for the current lighting, then its
// eight blocks; each key's item four bytes (0, red, green, blue) at 1 + 4 x its index in
// the key-light table (ESC is 6).
function lastPictureHasEsc(item) {
    return (wire) => {
        const picture = wire.map((l) => l.startsWith("set 12 02 00 08 00")).lastIndexOf(true);
        if (picture < 0) {
            return false;
        }
        const blocks = writes(wire.slice(picture));
        return blocks.length === 8 && blocks[0].slice(21, 25).join(" ") === item;
    };
}

(async () => {
    const client = new Client("kelvkb dll test", port, "127.0.0.1");
    await client.connect();
    const device = await client.getControllerData(0);
    const ledCount = device.leds.length;
    const esc = device.leds.findIndex((led) => led.name === "ESC");

    await test("the controller through the library", async () => {
        assert.strictEqual(await client.getControllerCount(), 1);
        assert.strictEqual(device.vendor, "VORN");
        // The emulated keyboard's firmware bytes, read through the library's export.
        assert.strictEqual(device.version, "1.2.0");
        assert.strictEqual(device.modes.length, 53);
    });

    await test("Direct per-key colours as a user picture", async () => {
        const from = lines().length;
        const colours = Array.from({ length: ledCount }, () => ({ red: 0, green: 0, blue: 0 }));
        colours[esc] = { red: 0x11, green: 0x22, blue: 0x33 };
        client.setCustomMode(0);
        client.updateLeds(0, colours);
        await untilWire(from, (wire) => wire.some((l) => l.startsWith("set 08 02 33")),
                        "the streamed mode");
        await untilWire(from, lastPictureHasEsc("00 11 22 33"), "ESC's colour in the picture");
    });

    await test("a zone", async () => {
        const from = lines().length;
        client.updateZoneLeds(0, 0, Array(ledCount).fill({ red: 0, green: 0xC0, blue: 0 }));
        await untilWire(from, lastPictureHasEsc("00 00 C0 00"), "the zone's colour in the picture");
    });

    await test("a mode with its speed, brightness, direction and colour", async () => {
        const from = lines().length;
        await client.updateMode(0, { id: 7, speed: 3, brightness: 40, direction: 2, colorMode: 2,
                                     colors: [{ red: 0xAA, green: 0xBB, blue: 0xCC }] });
        await untilWire(from, (wire) => wire.some((l) => l.startsWith("set 14 00 01 AA BB CC 00 00")) &&
                                        wire.some((l) => l.startsWith("set 08 02 07 03 28 01 02 00")),
                        "the zone colour and mode command");
        assert.strictEqual((await client.getControllerData(0)).activeMode, 7);
    });

    client.disconnect();
    finish();
})().catch((error) => {
    console.log("FAILED: " + (error.stack || error));
    process.exit(1);
});
