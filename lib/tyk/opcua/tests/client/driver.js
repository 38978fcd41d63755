// Line-driven OPC UA client for the server's tests and benchmark: one command per line on
// standard input, one JSON line back for each.
//
//   connect URL [TOKEN_LIFETIME_MS]   browse NODE [MAX_REFERENCES]   read NODE [ATTRIBUTE]
//   write NODE TYPE VALUE             findServers URL                 getEndpoints URL
//   wait MS                           close                          bench read|write NODE COUNT [PID]
//   proxy SERVER_PORT FILE
//   subscribe INTERVAL_MS NODE...     waitValue NODE VALUE TIMEOUT_MS   modifySubscription INTERVAL_MS
//   getMonitoredItems                 deleteSubscription                translate START PATH
//   register NODE...                  benchNotifications COUNT INTERVAL_MS SECONDS [PID]
//   sessions URL COUNT TIMEOUT_MS     proxyDrop                         waitReconnected TIMEOUT_MS
//
// "sessions" asks one connection for COUNT sessions of the requested timeout and keeps them (until
// "quit" ends the process without closing them); "connect URL 0 resilient" makes a client that
// connects again after a broken connection, which "proxyDrop" breaks when it goes through "proxy".
//
// The bench commands also tell the processor time per operation that this client and the server's
// process (PID) spent while they measured.
// The certificate folder is given by OPCUA_PKI_DIR (inside the build tree).
"use strict";
const readline = require("readline");
// Replies own standard output; the library's notices go to standard error.
const out = process.stdout.write.bind(process.stdout);
console.log = console.info = console.warn = console.debug = console.error;
let opcua;
try {
  opcua = require("node-opcua-client");
} catch (e) {
  process.stdout.write(JSON.stringify({ ok: false, error: "node-opcua-client missing: run scripts/install-deps.sh" }) + "\n");
  process.exit(3);
}
const { OPCUACertificateManager } = require("node-opcua-certificate-manager");
const { OPCUAClient, MessageSecurityMode, SecurityPolicy, AttributeIds, DataType, StatusCodes, BrowseDirection } = opcua;

let client = null;
let session = null;
let renewals = 0;
let subscription = null;
// The newest value each monitored node reported, and how many changes it reported.
const latest = new Map();
const changeCounts = new Map();
let keepAlives = 0;

function reply(object) {
  out(JSON.stringify(object) + "\n");
}

function valueToJson(v) {
  if (v === null || v === undefined) return null;
  if (typeof v === "bigint") return v.toString();
  if (v instanceof Date) return v.toISOString();
  if (Array.isArray(v) || ArrayBuffer.isView(v)) return Array.from(v, valueToJson);
  if (typeof v === "object" && typeof v.toString === "function" && v.constructor && v.constructor.name !== "Object") return v.toString();
  return v;
}

function dataValueToJson(dv) {
  return {
    status: dv.statusCode.name,
    dataType: dv.value ? DataType[dv.value.dataType] : null,
    value: dv.value ? valueToJson(dv.value.value) : null,
    sourceTimestamp: dv.sourceTimestamp ? dv.sourceTimestamp.toISOString() : null,
    serverTimestamp: dv.serverTimestamp ? dv.serverTimestamp.toISOString() : null,
  };
}

let reconnections = 0;
let hog = null;

async function connect(url, lifetime, resilient) {
  const pki = process.env.OPCUA_PKI_DIR;
  const options = {
    applicationName: "TykOpcuaTestClient",
    securityMode: MessageSecurityMode.None,
    securityPolicy: SecurityPolicy.None,
    connectionStrategy: resilient ? { maxRetry: 50, initialDelay: 100, maxDelay: 300 } : { maxRetry: 0, initialDelay: 100, maxDelay: 200 },
    keepSessionAlive: true,
    keepAliveInterval: 2000,
    requestedSessionTimeout: 60000,
  };
  if (lifetime) options.defaultSecureTokenLifetime = lifetime;
  if (pki) {
    options.clientCertificateManager = new OPCUACertificateManager({ rootFolder: pki, automaticallyAcceptUnknownCertificate: true });
  }
  client = OPCUAClient.create(options);
  client.on("lifetime_75", () => {});
  client.on("security_token_renewed", () => { renewals += 1; });
  client.on("connection_reestablished", () => { reconnections += 1; });
  await client.connect(url);
  session = await client.createSession();
  return { ok: true };
}

async function browse(node, max) {
  const result = await session.browse({
    nodeId: node,
    browseDirection: BrowseDirection.Forward,
    referenceTypeId: "HierarchicalReferences",
    includeSubtypes: true,
    resultMask: 63,
  });
  const references = result.references.map((r) => ({
    nodeId: r.nodeId.toString(),
    browseName: r.browseName.toString(),
    displayName: r.displayName.text,
    nodeClass: r.nodeClass,
    referenceTypeId: r.referenceTypeId.toString(),
    isForward: r.isForward,
    typeDefinition: r.typeDefinition.toString(),
  }));
  let continuationPoint = result.continuationPoint ? result.continuationPoint.toString("hex") : null;
  return { ok: true, status: result.statusCode.name, references, continuationPoint };
}

async function read(node, attribute) {
  const dv = await session.read({ nodeId: node, attributeId: attribute ? Number(attribute) : AttributeIds.Value });
  return Object.assign({ ok: true }, dataValueToJson(dv));
}

function toValue(type, text) {
  switch (type) {
    case "Boolean": return text === "true";
    case "String": return text;
    case "Double": case "Float": return Number(text);
    default: return Number(text);
  }
}

// TYPE "Int32Array" (any type name followed by "Array") writes the comma-separated VALUE as an array.
async function write(node, type, text) {
  let value;
  if (type.endsWith("Array")) {
    const base = type.slice(0, -"Array".length);
    value = { dataType: DataType[base], arrayType: opcua.VariantArrayType.Array, value: text.split(",").map((t) => toValue(base, t)) };
  } else {
    value = { dataType: DataType[type], value: toValue(type, text) };
  }
  const status = await session.write({
    nodeId: node,
    attributeId: AttributeIds.Value,
    value: { value },
  });
  return { ok: true, status: status.name };
}

// A client of its own for discovery, its certificates in the build tree too.
async function discoveryClient(url) {
  const options = { applicationName: "TykOpcuaTestClient", endpointMustExist: false, connectionStrategy: { maxRetry: 0 } };
  if (process.env.OPCUA_PKI_DIR) {
    options.clientCertificateManager = new OPCUACertificateManager({ rootFolder: process.env.OPCUA_PKI_DIR });
  }
  const c = OPCUAClient.create(options);
  await c.connect(url);
  return c;
}

async function findServers(url) {
  const c = await discoveryClient(url);
  const servers = await c.findServers();
  await c.disconnect();
  return { ok: true, servers: servers.map((s) => ({ applicationUri: s.applicationUri, discoveryUrls: s.discoveryUrls })) };
}

async function getEndpoints(url) {
  const c = await discoveryClient(url);
  const endpoints = await c.getEndpoints();
  await c.disconnect();
  return { ok: true, endpoints: endpoints.map((e) => ({ endpointUrl: e.endpointUrl, securityMode: e.securityMode, securityPolicyUri: e.securityPolicyUri })) };
}

// One connection asking for COUNT sessions: how many it got, and the last refusal.
async function sessions(url, count, timeout) {
  const options = {
    applicationName: "TykOpcuaTestHog",
    securityMode: MessageSecurityMode.None,
    securityPolicy: SecurityPolicy.None,
    connectionStrategy: { maxRetry: 0 },
    requestedSessionTimeout: timeout,
  };
  if (process.env.OPCUA_PKI_DIR) {
    options.clientCertificateManager = new OPCUACertificateManager({ rootFolder: process.env.OPCUA_PKI_DIR, automaticallyAcceptUnknownCertificate: true });
  }
  hog = OPCUAClient.create(options);
  await hog.connect(url);
  let created = 0;
  let refusal = null;
  const revised = [];
  for (let i = 0; i < count; ++i) {
    try {
      const s = await hog.createSession();
      revised.push(s.timeout);
      created += 1;
    } catch (e) {
      refusal = String(e && e.message ? e.message : e);
    }
  }
  return { ok: true, created, refused: count - created, refusal, timeout: revised.length ? revised[0] : null };
}

// Waits until the client has connected again after a broken connection and a read is answered.
async function waitReconnected(timeout) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    if (reconnections > 0) {
      try {
        const dv = await session.read({ nodeId: "i=2259", attributeId: AttributeIds.Value });
        if (dv.statusCode === StatusCodes.Good) return { ok: true, reconnected: true, reconnections, sessionId: session.sessionId.toString() };
      } catch (e) {
        // not yet
      }
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  return { ok: true, reconnected: false, reconnections };
}

const proxied = [];

// Breaks every connection that goes through the proxy, as a network fault would.
function proxyDrop() {
  const count = proxied.length;
  for (const socket of proxied.splice(0)) socket.destroy();
  return { ok: true, dropped: count };
}

// Forwards connections to the server on 127.0.0.1 and writes what each client sent to
// FILE-1, FILE-2, ... (nothing for the FILE "-"): the byte streams that seed the server's fuzz
// target.
async function proxy(targetPort, file) {
  const net = require("net");
  const fs = require("fs");
  let count = 0;
  const listener = net.createServer((socket) => {
    const name = file + "-" + ++count;
    const upstream = net.connect(Number(targetPort), "127.0.0.1");
    proxied.push(socket, upstream);
    socket.on("data", (d) => { if (file !== "-") fs.appendFileSync(name, d); upstream.write(d); });
    upstream.on("data", (d) => socket.write(d));
    socket.on("close", () => upstream.destroy());
    upstream.on("close", () => socket.destroy());
    socket.on("error", () => {});
    upstream.on("error", () => {});
  });
  await new Promise((resolve) => listener.listen(0, "127.0.0.1", resolve));
  listener.unref();
  return { ok: true, port: listener.address().port };
}

async function subscribe(interval, nodes) {
  subscription = opcua.ClientSubscription.create(session, {
    requestedPublishingInterval: interval,
    requestedLifetimeCount: 100,
    requestedMaxKeepAliveCount: 10,
    maxNotificationsPerPublish: 0,
    publishingEnabled: true,
    priority: 1,
  });
  subscription.on("keepalive", () => { keepAlives += 1; });
  await new Promise((resolve, reject) => {
    subscription.once("started", resolve);
    subscription.once("internal_error", reject);
  });
  const statuses = [];
  for (const node of nodes) {
    const item = await subscription.monitor({ nodeId: node, attributeId: AttributeIds.Value },
      { samplingInterval: interval, discardOldest: true, queueSize: 10 }, opcua.TimestampsToReturn.Both);
    statuses.push(item.statusCode ? item.statusCode.name : "Good");
    item.on("changed", (dv) => {
      latest.set(node, valueToJson(dv.value.value));
      changeCounts.set(node, (changeCounts.get(node) || 0) + 1);
    });
  }
  return { ok: true, subscriptionId: subscription.subscriptionId, publishingInterval: subscription.publishingInterval,
    lifetimeCount: subscription.lifetimeCount, maxKeepAliveCount: subscription.maxKeepAliveCount, statuses };
}

// Waits for the monitored NODE to report VALUE; polls the newest value it reported.
async function waitValue(node, text, timeout) {
  const start = Date.now();
  while (String(latest.get(node)) !== text && Date.now() - start < timeout) {
    await new Promise((r) => setTimeout(r, 5));
  }
  return { ok: true, found: String(latest.get(node)) === text, value: latest.get(node) === undefined ? null : latest.get(node),
    changes: changeCounts.get(node) || 0, keepAlives, elapsedMs: Date.now() - start };
}

async function modifySubscription(interval) {
  const result = await subscription.modify({ requestedPublishingInterval: interval, requestedLifetimeCount: 100,
    requestedMaxKeepAliveCount: 10, maxNotificationsPerPublish: 0, priority: 1 });
  return { ok: true, publishingInterval: result.revisedPublishingInterval, lifetimeCount: result.revisedLifetimeCount };
}

async function getMonitoredItems() {
  const result = await session.getMonitoredItems(subscription.subscriptionId);
  return { ok: true, serverHandles: Array.from(result.serverHandles), clientHandles: Array.from(result.clientHandles) };
}

async function deleteSubscription() {
  await subscription.terminate();
  subscription = null;
  return { ok: true };
}

async function translate(start, path) {
  const result = await session.translateBrowsePath(opcua.makeBrowsePath(start, path));
  return { ok: true, status: result.statusCode.name, targets: (result.targets || []).map((t) => t.targetId.toString()) };
}

async function register(nodes) {
  const ids = await session.registerNodes(nodes);
  await session.unregisterNodes(ids);
  return { ok: true, nodes: ids.map((n) => n.toString()) };
}

async function close() {
  if (session) await session.close();
  session = null;
  if (client) await client.disconnect();
  client = null;
  return { ok: true, renewals };
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

// Nanoseconds of processor time that a process's threads have run, from the scheduler's counters.
function cpuNs(pid) {
  const fs = require("fs");
  let total = 0;
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
    } catch (e) {
      // the thread has ended
    }
  }
  return total;
}

// Starts counting processor time of this client and of the server process; the function returned
// adds the microseconds per operation of each to a reply.
function cpuMeter(serverPid) {
  const start = { client: cpuNs(process.pid), server: serverPid ? cpuNs(serverPid) : 0 };
  return (result, operations) => {
    result.client_cpu_us = (cpuNs(process.pid) - start.client) / 1000 / operations;
    if (serverPid) result.server_cpu_us = (cpuNs(serverPid) - start.server) / 1000 / operations;
    return result;
  };
}

async function bench(kind, node, count, serverPid) {
  const once = async (i) => {
    if (kind === "read") {
      const dv = await session.read({ nodeId: node, attributeId: AttributeIds.Value });
      if (dv.statusCode !== StatusCodes.Good) throw new Error("read " + dv.statusCode.name);
    } else {
      const s = await session.write({ nodeId: node, attributeId: AttributeIds.Value, value: { value: { dataType: DataType.Int32, value: i } } });
      if (s !== StatusCodes.Good) throw new Error("write " + s.name);
    }
  };
  // Untimed first, so that the client's compiled code is as warm for each server it measures.
  for (let i = 0; i < count; ++i) await once(i);
  const times = [];
  const meter = cpuMeter(serverPid);
  for (let i = 0; i < count; ++i) {
    const start = process.hrtime.bigint();
    await once(i);
    times.push(Number(process.hrtime.bigint() - start) / 1000);
  }
  times.sort((a, b) => a - b);
  return meter({ ok: true, median_us: percentile(times, 0.5), p99_us: percentile(times, 0.99) }, count);
}

// Subscribes to COUNT counters (ns=1;s=c0...) at the publishing interval and counts the data
// changes that arrive in SECONDS after a first second.
async function benchNotifications(count, interval, seconds, serverPid) {
  const s = opcua.ClientSubscription.create(session, {
    requestedPublishingInterval: interval, requestedLifetimeCount: 1000, requestedMaxKeepAliveCount: 10,
    maxNotificationsPerPublish: 0, publishingEnabled: true, priority: 1,
  });
  await new Promise((resolve) => s.once("started", resolve));
  const items = [];
  for (let i = 0; i < count; ++i) items.push({ nodeId: "ns=1;s=c" + i, attributeId: AttributeIds.Value });
  const group = await s.monitorItems(items, { samplingInterval: 10, discardOldest: true, queueSize: 1 },
    opcua.TimestampsToReturn.Both);
  let received = 0;
  group.on("changed", () => { received += 1; });
  await new Promise((r) => setTimeout(r, 1000));
  const before = received;
  const meter = cpuMeter(serverPid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const notifications = received - before;
  const result = meter({ ok: true, notifications_per_s: notifications / seconds, publishing_interval_ms: s.publishingInterval,
    sampling_interval_ms: group.monitoredItems[0].monitoringParameters.samplingInterval }, Math.max(1, notifications));
  await s.terminate();
  return result;
}

async function run(line) {
  const [command, ...args] = line.trim().split(/\s+/);
  switch (command) {
    case "connect": return connect(args[0], args[1] ? Number(args[1]) : 0, args[2] === "resilient");
    case "sessions": return sessions(args[0], Number(args[1]), Number(args[2]));
    case "proxyDrop": return proxyDrop();
    case "waitReconnected": return waitReconnected(Number(args[0]));
    case "browse": return browse(args[0], args[1]);
    case "read": return read(args[0], args[1]);
    case "write": return write(args[0], args[1], args.slice(2).join(" "));
    case "findServers": return findServers(args[0]);
    case "getEndpoints": return getEndpoints(args[0]);
    case "wait": await new Promise((r) => setTimeout(r, Number(args[0]))); return { ok: true, renewals };
    case "close": return close();
    case "proxy": return proxy(args[0], args[1]);
    case "bench": return bench(args[0], args[1], Number(args[2]), Number(args[3] || 0));
    case "benchNotifications": return benchNotifications(Number(args[0]), Number(args[1]), Number(args[2]), Number(args[3] || 0));
    case "subscribe": return subscribe(Number(args[0]), args.slice(1));
    case "waitValue": return waitValue(args[0], args[1], Number(args[2]));
    case "modifySubscription": return modifySubscription(Number(args[0]));
    case "getMonitoredItems": return getMonitoredItems();
    case "deleteSubscription": return deleteSubscription();
    case "translate": return translate(args[0], args[1]);
    case "register": return register(args);
    case "quit": process.exit(0);
    default: return { ok: false, error: "unknown command " + command };
  }
}

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on("line", (line) => {
  if (!line.trim()) return;
  queue = queue.then(() => run(line)).then(reply, (e) => reply({ ok: false, error: String(e && e.message ? e.message : e) }));
});
lines.on("close", () => { queue.then(() => close().catch(() => {})).then(() => process.exit(0)); });
reply({ ok: true, ready: true });
