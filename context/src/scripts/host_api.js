// The page's bridge to the native host: defines window.__HOST__ before any script of the page
// runs. __HOST__.core.invoke(name, args) returns a promise of the command's reply.
//
// It reaches the host only through one object, so any carrier can stand in for the window's:
//   window.webkit.messageHandlers.nimoHost.postMessage(message) -> Promise<reply>
// message: a JSON text, {"cmd": NAME, "args": VALUE} where VALUE is the argument object
//          (an empty object when none is given), or {"cmd": NAME, "bytes": [0..255, ...]} when
//          the arguments are an ArrayBuffer or a typed array.
// reply:   a JSON text, {"ok": true, "value": VALUE} resolving the call with VALUE, or
//          {"ok": false, "error": TEXT} rejecting it with the string TEXT.
// Replies are parsed as JSON, never run as script.
// Where the host leaves a channel of its own in window.__HOST_CHANNEL__ (a function taking the
// message and returning the reply's promise, which marks the message as the top frame's), that
// channel is taken and removed before any script of the page runs.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__HOST__')) return;
  var own = Object.getOwnPropertyDescriptor(window, '__HOST_CHANNEL__');
  if (own) delete window.__HOST_CHANNEL__;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.nimoHost;
  var post = own ? own.value : channel && channel.postMessage.bind(channel);
  // The engine's own promise and its then, taken before any script of the page can replace them.
  // A page's zone library swaps in a promise of its own that tracks every step; the bridge's inner
  // steps need none of that, and without a just-in-time compiler they cost more than the message.
  // What a caller chains on the promise it gets back still runs as the page's library arranges.
  var EnginePromise = Promise;
  var engineResolve = Promise.resolve;
  var engineThen = Promise.prototype.then;

  function encode(cmd, args) {
    var message = { cmd: String(cmd) };
    if (args instanceof ArrayBuffer) {
      message.bytes = Array.from(new Uint8Array(args));
    } else if (ArrayBuffer.isView(args)) {
      message.bytes = Array.from(new Uint8Array(args.buffer, args.byteOffset, args.byteLength));
    } else {
      message.args = args === undefined ? {} : args;
    }
    return JSON.stringify(message);
  }

  function invoke(cmd, args) {
    return new EnginePromise(function (resolve, reject) {
      if (!post) {
        reject('the native host is not reachable from this page');
        return;
      }
      var message;
      try {
        message = encode(cmd, args);
      } catch (error) {
        reject(String(error && error.message ? error.message : error));
        return;
      }
      engineThen.call(
        engineResolve.call(EnginePromise, post(message)),
        function (text) {
          var reply;
          try {
            reply = JSON.parse(text);
          } catch (error) {
            reject('the native host sent a reply that is not JSON');
            return;
          }
          if (reply && reply.ok === true) resolve(reply.value);
          else reject(reply ? reply.error : 'the native host sent an empty reply');
        },
        function (error) {
          reject(String(error && error.message ? error.message : error));
        });
    });
  }

  function service(name, commands) {
    var members = {};
    commands.forEach(function (pair) {
      members[pair[0]] = function (args) {
        return invoke('plugin:' + name + '|' + pair[1], args);
      };
    });
    return Object.freeze(members);
  }

  var host = {
    core: Object.freeze({ invoke: invoke }),
    app: service('app', [
      ['getName', 'name'], ['getVersion', 'version'], ['getIdentifier', 'identifier'],
      ['getHostVersion', 'host_version']]),
    window: service('window', [
      ['title', 'title'], ['setTitle', 'set_title'], ['innerSize', 'inner_size'],
      ['isVisible', 'is_visible']]),
    event: service('event', [['listen', 'listen'], ['unlisten', 'unlisten'], ['emit', 'emit']]),
    path: service('path', [['join', 'join'], ['basename', 'basename'], ['dirname', 'dirname']]),
  };
  Object.defineProperty(window, '__HOST__', {
    value: host, writable: false, enumerable: false, configurable: false,
  });
})();
