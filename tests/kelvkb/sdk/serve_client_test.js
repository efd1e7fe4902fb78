// The published RGB SDK client (openrgb-sdk) against kelvkb --emulate serve: what it reads
// of the controller, and what its updates put on the emulated keyboard's wire, read from
// the --emulate transcript. Usage: node serve_client_test.js PORT TRANSCRIPT
"use strict";
const assert = require("node:assert");
const net = require("node:net");
const { Client } = require("openrgb-sdk");
const { sleep, watchedWire, caseRunner } = require("./wire_test_kit");

const port = Number(process.argv[2]);
const { lines, until: untilWire } = watchedWire(process.argv[3]);
const { test, finish } = caseRunner();
const hex = (n) => n.toString(16).toUpperCase().padStart(2, "0");

// The six row reports a frame of these LED colours puts on the wire, from the client's
// own reading of the matrix: per row 21 blue bytes, 21 green, 21 red.
function frameRows(device, colours) {
    const keys = device.zones[0].matrix.keys;
    const rows = [];
    for (let r = 0; r < keys.length; ++r) {
        const planes = [[], [], []];
        for (const led of keys[r]) {
            const c = led === undefined ? { red: 0, green: 0, blue: 0 } : colours[led];
            planes[0].push(hex(c.blue));
            planes[1].push(hex(c.green));
            planes[2].push(hex(c.red));
        }
        rows.push("> 00 00 " + planes.flat().join(" "));
    }
    return rows;
}

// The last frame on the wire equals rows.
function lastFrameIs(rows) {
    return (wire) => {
        const sent = wire.filter((l) => l.startsWith("> 00 00 "));
        if (sent.length < 6) {
            return false;
        }
        return sent.slice(-6).every((l, r) => l.startsWith(rows[r]));
    };
}

async function connected(name) {
    const client = new Client(name, port, "127.0.0.1");
    await client.connect();
    return client;
}

(async () => {
    const client = await connected("kelvkb test");
    const device = await client.getControllerData(0);
    const ledCount = device.leds.length;
    const indexOf = (name) => device.leds.findIndex((led) => led.name === name);
    let colours = Array.from({ length: ledCount }, (_, i) => ({ red: i, green: 2 * i, blue: 255 - i }));

    await test("the controller's description", async () => {
        assert.strictEqual(client.protocolVersion, 5);
        assert.strictEqual(await client.getControllerCount(), 1);
        assert.strictEqual(device.type, 5);
        assert.strictEqual(device.vendor, "VORN");
        assert.match(device.description, /kelvkb/);
        // The emulated keyboard's firmware bytes.
        assert.strictEqual(device.version, "1.2.0");
        assert.ok(device.location.length > 0);
        assert.strictEqual(device.modes[0].name, "Direct");
        assert.strictEqual(device.modes.length, 53);
        for (let m = 1; m <= 52; ++m) {
            assert.strictEqual(device.modes[m].value, m);
            assert.strictEqual(device.modes[m].speedMax, 11);
            assert.strictEqual(device.modes[m].brightnessMax, 50);
        }
    });

    await test("one matrix zone of 6 x 21 with an LED per key", async () => {
        assert.strictEqual(device.zones.length, 1);
        const zone = device.zones[0];
        assert.strictEqual(zone.type, 2);
        assert.strictEqual(zone.ledsCount, ledCount);
        assert.strictEqual(zone.matrix.height, 6);
        assert.strictEqual(zone.matrix.width, 21);
        assert.strictEqual(device.leds[zone.matrix.keys[0][0]].name, "ESC");
        assert.strictEqual(device.leds[zone.matrix.keys[5][0]].name, "Left Ctrl");
        const space = indexOf("Space");
        assert.deepStrictEqual(zone.matrix.keys[5].slice(5, 8), [space, space, space]);
        assert.strictEqual(new Set(device.leds.map((led) => led.name)).size, ledCount);
        assert.strictEqual(device.colors.length, ledCount);
    });

    await test("Direct per-key colours", async () => {
        const from = lines().length;
        client.setCustomMode(0);
        client.updateLeds(0, colours);
        await untilWire(from, (wire) => wire.some((l) => l.startsWith("> 00 08 02 33")), "the streamed mode");
        await untilWire(from, lastFrameIs(frameRows(device, colours)), "the per-key frame");
    });

    await test("a zone", async () => {
        const from = lines().length;
        colours = Array(ledCount).fill({ red: 0, green: 0xC0, blue: 0 });
        client.updateZoneLeds(0, 0, colours);
        await untilWire(from, lastFrameIs(frameRows(device, colours)), "the zone's frame");
    });

    await test("one LED", async () => {
        const from = lines().length;
        const enter = indexOf("Enter");
        colours = colours.slice();
        colours[enter] = { red: 0x12, green: 0x34, blue: 0x56 };
        client.updateSingleLed(0, enter, colours[enter]);
        await untilWire(from, lastFrameIs(frameRows(device, colours)), "the LED's frame");
    });

    await test("a mode with its speed, brightness, direction and colour", async () => {
        const from = lines().length;
        await client.updateMode(0, { id: 7, speed: 3, brightness: 40, direction: 2, colorMode: 2,
                                     colors: [{ red: 0xAA, green: 0xBB, blue: 0xCC }] });
        await untilWire(from, (wire) => wire.some((l) => l.startsWith("> 00 14 00 01 AA BB CC 00 00")) &&
                                        wire.some((l) => l.startsWith("> 00 08 02 07 03 28 01 02 00")),
                        "the zone colour and mode command");
        const now = await client.getControllerData(0);
        assert.strictEqual(now.activeMode, 7);
        assert.strictEqual(now.modes[7].speed, 3);
    });

    await test("two clients", async () => {
        const other = await connected("second");
        assert.strictEqual(await other.getControllerCount(), 1);
        const seen = await other.getControllerData(0);
        assert.strictEqual(seen.activeMode, 7);
        const from = lines().length;
        colours = Array(ledCount).fill({ red: 0x40, green: 0, blue: 0x40 });
        client.updateLeds(0, colours);
        const esc = indexOf("ESC");
        colours = colours.slice();
        colours[esc] = { red: 0xFF, green: 0xFF, blue: 0 };
        await sleep(50);
        other.updateSingleLed(0, esc, colours[esc]);
        await untilWire(from, lastFrameIs(frameRows(device, colours)), "both clients' colours");
        other.disconnect();
    });

    await test("a flood of updates: the latest colours win, nothing queues", async () => {
        const from = lines().length;
        const updates = 600;
        for (let i = 0; i < updates; ++i) {
            colours = Array(ledCount).fill({ red: i % 256, green: 7, blue: 9 });
            client.updateLeds(0, colours);
        }
        await untilWire(from, lastFrameIs(frameRows(device, colours)), "the last update's frame");
        const frames = lines().slice(from).filter((l) => l.startsWith("> 00 16 00 05")).length;
        assert.ok(frames < updates, frames + " frames for " + updates + " updates");
        assert.strictEqual(await client.getControllerCount(), 1);
    });

    await test("bad input closes only its own connection", async () => {
        const closed = (bytes) => new Promise((resolve) => {
            const socket = net.connect(port, "127.0.0.1", () => socket.write(bytes));
            socket.on("close", () => resolve(true));
            socket.on("error", () => {});
        });
        assert.ok(await closed(Buffer.from("NOPE this is no packet")));
        const huge = Buffer.alloc(16);
        huge.write("ORGB");
        huge.writeUInt32LE(1050, 8);
        huge.writeUInt32LE(0x7FFFFFFF, 12);
        assert.ok(await closed(huge));
        const started = Date.now();
        assert.ok(await closed(Buffer.from("ORGB\0\0")));
        assert.ok(Date.now() - started >= 4000, "a half-sent header waits a few seconds");
        assert.strictEqual(await client.getControllerCount(), 1);
    });

    client.disconnect();
    finish();
})().catch((error) => {
    console.log("FAILED: " + (error.stack || error));
    process.exit(1);
});
