// node-opcua-server with the device's sixteen Int32 nodes (in1..in8 read and write, out1..out8
// read) and a thousand counters (c0..c999), for the benchmarks' comparison. Prints {"ok":true,"port":N} once listening
// and stops when its standard input closes. The fastest publishing interval and sampling interval
// are set to those of the server it is compared with, so that both serve the same rates.
//
//   node reference_server.js PORT PUBLISHING_MS SAMPLING_MS     (certificates under OPCUA_PKI_DIR)
"use strict";
const out = process.stdout.write.bind(process.stdout);
console.log = console.info = console.warn = console.debug = console.error;
const { OPCUAServer, Subscription, MonitoredItem } = require("node-opcua-server");
const { DataType, Variant } = require("node-opcua-variant");
const { StatusCodes } = require("node-opcua-status-code");
const { OPCUACertificateManager } = require("node-opcua-certificate-manager");
const { MessageSecurityMode } = require("node-opcua-service-secure-channel");
const { SecurityPolicy } = require("node-opcua-secure-channel");

const fastestPublishing = Number(process.argv[3] || Subscription.minimumPublishingInterval);
const fastestSampling = Number(process.argv[4] || MonitoredItem.minimumSamplingInterval);
Subscription.minimumPublishingInterval = fastestPublishing;
MonitoredItem.minimumSamplingInterval = fastestSampling;

(async () => {
  const pki = process.env.OPCUA_PKI_DIR || "pki";
  const server = new OPCUAServer({
    port: Number(process.argv[2]),
    hostname: "127.0.0.1",
    securityModes: [MessageSecurityMode.None],
    securityPolicies: [SecurityPolicy.None],
    allowAnonymous: true,
    serverCapabilities: { minSupportedSampleRate: fastestSampling },
    serverCertificateManager: new OPCUACertificateManager({ rootFolder: pki + "/reference-server" }),
    userCertificateManager: new OPCUACertificateManager({ rootFolder: pki + "/reference-users" }),
  });
  await server.initialize();
  const addressSpace = server.engine.addressSpace;
  const namespace = addressSpace.getOwnNamespace();
  const values = {};
  for (const prefix of ["in", "out"]) {
    for (let i = 1; i <= 8; ++i) {
      const name = prefix + i;
      values[name] = 0;
      namespace.addVariable({
        organizedBy: addressSpace.rootFolder.objects,
        browseName: name,
        nodeId: "s=" + name,
        dataType: "Int32",
        minimumSamplingInterval: 100,
        accessLevel: prefix === "in" ? "CurrentRead | CurrentWrite" : "CurrentRead",
        userAccessLevel: prefix === "in" ? "CurrentRead | CurrentWrite" : "CurrentRead",
        value: {
          get: () => new Variant({ dataType: DataType.Int32, value: values[name] }),
          set: (variant) => {
            values[name] = variant.value;
            return StatusCodes.Good;
          },
        },
      });
    }
  }
  // Counters c0..c999 for the notification benchmark: a new value every 10 ms, as a diagram step.
  for (let i = 0; i < 1000; ++i) {
    namespace.addVariable({
      organizedBy: addressSpace.rootFolder.objects,
      browseName: "c" + i,
      nodeId: "s=c" + i,
      dataType: "Int32",
      minimumSamplingInterval: fastestSampling,
      value: { get: () => new Variant({ dataType: DataType.Int32, value: Math.floor(Date.now() / 10) % 2147483647 }) },
    });
  }
  await server.start();
  out(JSON.stringify({ ok: true, port: Number(process.argv[2]) }) + "\n");
  process.stdin.on("end", async () => {
    await server.shutdown(0);
    process.exit(0);
  });
  process.stdin.resume();
})().catch((e) => {
  out(JSON.stringify({ ok: false, error: String(e) }) + "\n");
  process.exit(1);
});
