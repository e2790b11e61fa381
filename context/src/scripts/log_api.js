// Adds the read-only member __HOST__.log: writers at five levels that send a record to the
// host's log service, and listeners for records. Does nothing on a page without __HOST__.
(function () {
  'use strict';
  var host = window.__HOST__;
  if (!host || Object.prototype.hasOwnProperty.call(host, 'log')) return;
  var LEVELS = { trace: 1, debug: 2, info: 3, warn: 4, error: 5 };
  var listeners = [];

  function writer(level) {
    return function (message, options) {
      return host.core.invoke('plugin:log|write', {
        level: level,
        message: String(message),
        location: options && options.location,
        keyValues: options && options.keyValues,
      });
    };
  }

  var log = {
    trace: writer(LEVELS.trace),
    debug: writer(LEVELS.debug),
    info: writer(LEVELS.info),
    warn: writer(LEVELS.warn),
    error: writer(LEVELS.error),
    // Listens for records; returns a function that ends the listening.
    attachLogger: function (listener) {
      listeners.push(listener);
      return Promise.resolve(function () {
        var i = listeners.indexOf(listener);
        if (i >= 0) listeners.splice(i, 1);
      });
    },
    attachConsole: function () {
      return log.attachLogger(function (record) {
        console.log(record && record.message);
      });
    },
  };
  Object.defineProperty(host, 'log', {
    value: Object.freeze(log), writable: false, enumerable: true, configurable: false,
  });
})();
