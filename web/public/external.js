/*
 * VPN Nimo desktop bridge adapter.
 *
 * The web application was written against a mobile plugin interface (`cordova.exec`,
 * `window.device`, the `deviceready` event). This script supplies that interface on top of the
 * host's bridge object `__HOST__.core.invoke`, and adds the desktop behaviours: the busy overlay,
 * the connection-state publication, the remember-password row on the sign-in screen, Enter to
 * sign in, a click on a server row to make it the default, and the language refresh of its own
 * texts.
 *
 * It must be loaded first and synchronously by index.html, before the application's deferred
 * scripts. It never shows or logs a command's own error text, a password or a token.
 *
 * The rules for the overlay and the remember-password row stand in the page's style element
 * (index.html).
 */
(function () {
  'use strict';

  var SERVICE_FAILURE = 'The requested Windows action could not be completed.';
  var BRIDGE_MISSING = 'Windows bridge is unavailable.';
  var CONNECT_FAILED_ALERT =
    'VPN connection could not be established. Windows IKEv2/EAP requires additional ' +
    'authentication configuration. Please contact VPN Nimo support if the problem continues.';

  var desktopTexts = {
    en: {
      remember: 'Save password securely',
      initializing: 'The app is initializing. Please wait...',
      connecting: 'Connecting, please wait...',
      disconnecting: 'Disconnecting, please wait...'
    },
    de: {
      remember: 'Passwort sicher speichern',
      initializing: 'Die App wird initialisiert. Bitte warten...',
      connecting: 'Verbindung wird hergestellt, bitte warten...',
      disconnecting: 'Verbindung wird getrennt, bitte warten...'
    },
    zh: {
      remember: '安全保存密码',
      initializing: '应用正在初始化，请稍候...',
      connecting: '正在连接，请稍候...',
      disconnecting: '正在断开连接，请稍候...'
    },
    ru: {
      remember: 'Безопасно сохранить пароль',
      initializing: 'Приложение инициализируется. Пожалуйста, подождите...',
      connecting: 'Подключение, пожалуйста, подождите...',
      disconnecting: 'Отключение, пожалуйста, подождите...'
    },
    bs: {
      remember: 'Sigurno sačuvaj lozinku',
      initializing: 'Aplikacija se inicijalizira. Molimo sačekajte...',
      connecting: 'Povezivanje, molimo sačekajte...',
      disconnecting: 'Prekidanje veze, molimo sačekajte...'
    },
    es: {
      remember: 'Guardar contraseña de forma segura',
      initializing: 'La aplicación se está inicializando. Espere...',
      connecting: 'Conectando, espere...',
      disconnecting: 'Desconectando, espere...'
    },
    it: {
      remember: 'Salva la password in modo sicuro',
      initializing: "L'applicazione si sta inizializzando. Attendere...",
      connecting: 'Connessione in corso, attendere...',
      disconnecting: 'Disconnessione in corso, attendere...'
    },
    ar: {
      remember: 'حفظ كلمة المرور بأمان',
      initializing: 'جارٍ تهيئة التطبيق. يرجى الانتظار...',
      connecting: 'جارٍ الاتصال، يرجى الانتظار...',
      disconnecting: 'جارٍ قطع الاتصال، يرجى الانتظار...'
    }
  };

  function storedLanguage() {
    try {
      return window.localStorage.getItem('vpnNimoLanguage') || '';
    } catch (e) {
      return '';
    }
  }

  // Evaluated anew for every text shown, so a language change applies to the next one.
  function textSet() {
    var code = storedLanguage() || 'en';
    return Object.prototype.hasOwnProperty.call(desktopTexts, code) ? desktopTexts[code] : desktopTexts.en;
  }

  function invoke(command, payload) {
    var host = window.__HOST__;
    if (!host || !host.core) {
      return Promise.reject(new Error(BRIDGE_MISSING));
    }
    try {
      return Promise.resolve(host.core.invoke(command, payload || {}));
    } catch (e) {
      return Promise.reject(e);
    }
  }

  // ---- connection state -------------------------------------------------------------------

  function publishConnectionState(connected) {
    try {
      window.localStorage.setItem('isConnected', connected ? 'true' : 'false');
    } catch (e) {
      // Storage refused (private mode): the event still tells the application.
    }
    window.dispatchEvent(new CustomEvent('isConnectedEvent', { detail: { isConnected: connected } }));
  }

  window.externalAlertConnected = function () {
    publishConnectionState(true);
  };

  window.externalAlertDisconnected = function () {
    publishConnectionState(false);
  };

  // Publishes the state in a status reply; a status that can't be read counts as not connected.
  function publishHostStatus(status) {
    return status.then(
      function (reply) {
        if (reply && reply.connected === true) window.externalAlertConnected();
        else window.externalAlertDisconnected();
      },
      function () {
        window.externalAlertDisconnected();
      }
    );
  }

  // ---- busy overlay -----------------------------------------------------------------------

  function busyOverlay() {
    var overlay = document.getElementById('vpn-busy-overlay');
    if (overlay) return overlay;
    overlay = document.createElement('div');
    overlay.id = 'vpn-busy-overlay';
    var card = document.createElement('div');
    card.className = 'vpn-busy-card';
    var spinner = document.createElement('div');
    spinner.className = 'vpn-busy-spinner';
    var message = document.createElement('div');
    message.className = 'vpn-busy-message';
    card.appendChild(spinner);
    card.appendChild(message);
    overlay.appendChild(card);
    document.body.appendChild(overlay);
    return overlay;
  }

  function setBusyMessage(overlay, text) {
    overlay.querySelector('.vpn-busy-message').textContent = text;
  }

  function showVpnBusy(disconnecting) {
    var overlay = busyOverlay();
    var texts = textSet();
    setBusyMessage(overlay, disconnecting ? texts.disconnecting : texts.connecting);
    overlay.classList.add('visible');
  }

  function hideVpnBusy() {
    var overlay = document.getElementById('vpn-busy-overlay');
    if (overlay) overlay.classList.remove('visible');
  }

  function showInitializing() {
    showVpnBusy(false);
    setBusyMessage(busyOverlay(), textSet().initializing);
  }

  // ---- plugin-style calls -----------------------------------------------------------------

  // "Counts as true" in the sense of the application's own checks.
  function truthy(value) {
    return !!value;
  }

  // Returns {command, args, busy} or {error} for one exec call.
  function chooseCommand(service, action, args) {
    switch (action) {
      case 'changeVpn':
        if (Array.isArray(args) && args[0] === '1' && truthy(args[1])) {
          var request;
          try {
            request = JSON.parse(args[1]);
          } catch (e) {
            return { error: 'Invalid VPN configuration.' };
          }
          return { command: 'vpn_connect', args: { request: request }, busy: 'connecting' };
        }
        return { command: 'vpn_status', args: {} };
      case 'disconnectVpn':
      case 'disconnect':
      case 'stop':
        return { command: 'vpn_disconnect', args: {}, busy: 'disconnecting' };
      case 'openSafari':
        if (Array.isArray(args)) {
          // An empty array sends no url at all; the host rejects the missing argument.
          return { command: 'open_external', args: args.length > 0 ? { url: args[0] } : {} };
        }
        return { command: 'open_external', args: { url: '' } };
      case 'connect':
      case 'start':
        if (Array.isArray(args) && args.length > 0) {
          return { command: 'vpn_connect', args: { request: args[0] }, busy: 'connecting' };
        }
        return { command: 'vpn_connect', args: { request: {} }, busy: 'connecting' };
      case 'status':
      case 'isConnected':
        return { command: 'vpn_status', args: {} };
      default:
        return { error: 'Unsupported Windows action: ' + service + '.' + action };
    }
  }

  function exec(success, failure, service, action, args) {
    function succeed(value) {
      if (typeof success === 'function') success(value);
    }
    function fail(text) {
      if (typeof failure === 'function') failure(text);
    }

    var choice = chooseCommand(service, action, args);
    if (choice.error) {
      fail(choice.error);
      return;
    }
    var command = choice.command;
    var isVpnCommand = command === 'vpn_connect' || command === 'vpn_disconnect';
    if (choice.busy) showVpnBusy(choice.busy === 'disconnecting');

    function onFailure() {
      if (isVpnCommand) hideVpnBusy();
      if (command === 'vpn_connect') {
        window.externalAlertDisconnected();
        window.alert(CONNECT_FAILED_ALERT);
      }
      // A refused disconnect may leave the connection up or may have ended it: the screens
      // learn which from the host, so none of them waits on a state that never comes.
      if (command === 'vpn_disconnect') {
        publishHostStatus(invoke('vpn_status')).then(undefined, function () {});
      }
      fail(SERVICE_FAILURE);
    }

    invoke(command, choice.args).then(
      function (reply) {
        // Anything that throws here, the application's success callback included, ends in the
        // failure branch.
        try {
          if (isVpnCommand) hideVpnBusy();
          // A connect that the host answers as not connected still ends the connecting state.
          if (command === 'vpn_connect') {
            if (reply && reply.connected === true) window.externalAlertConnected();
            else window.externalAlertDisconnected();
          }
          if (command === 'vpn_disconnect') window.externalAlertDisconnected();
          succeed(reply);
        } catch (e) {
          onFailure();
        }
      },
      function () {
        onFailure();
      }
    );
  }

  window.device = {
    platform: 'Windows',
    uuid: 'vpn-nimo-windows-desktop',
    model: 'Windows PC',
    manufacturer: 'Microsoft',
    version: navigator.userAgent
  };

  window.cordova = {
    platformId: 'electron',
    plugins: {},
    exec: exec
  };

  // ---- page start -------------------------------------------------------------------------

  function pageStart() {
    showInitializing();
    var status = invoke('vpn_status');
    document.dispatchEvent(new Event('deviceready'));
    publishHostStatus(status)
      .then(undefined, function () {
        // A listener of the connection event that throws must not keep the overlay up.
      })
      .then(function () {
        window.setTimeout(hideVpnBusy, 250);
      });
  }

  document.addEventListener('DOMContentLoaded', pageStart, { once: true });

  // ---- sign-in screen ---------------------------------------------------------------------

  function onLoginRoute() {
    return window.location.hash.indexOf('/login') !== -1;
  }

  function setAngularInput(input, value) {
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }

  function findPasswordInput() {
    var inputs = document.querySelectorAll('input');
    for (var i = 0; i < inputs.length; i++) {
      var input = inputs[i];
      var type = (input.getAttribute('type') || '').toLowerCase();
      if (type === 'password') return input;
      if (type === 'text' && input.closest('.input-box')) return input;
    }
    return null;
  }

  function textOf(value) {
    return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
  }

  function enhanceLogin() {
    if (!onLoginRoute()) return;
    var password = findPasswordInput();
    var email = document.querySelector('input[type="email"]');
    var loginButton = document.querySelector('.login-btn');
    if (!password || !email || !loginButton) return;
    if (document.getElementById('remember-password-row')) return;
    var passwordBox = password.closest('.input-box');
    if (!passwordBox) return;

    var row = document.createElement('label');
    row.id = 'remember-password-row';
    row.className = 'remember-password-row';
    var box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'remember-password';
    var label = document.createElement('span');
    label.textContent = textSet().remember;
    row.appendChild(box);
    row.appendChild(label);
    passwordBox.insertAdjacentElement('afterend', row);

    invoke('load_login_credentials').then(
      function (saved) {
        if (saved === null || saved === undefined) return;
        setAngularInput(email, textOf(saved.username));
        setAngularInput(password, textOf(saved.password));
        box.checked = true;
      },
      function () {}
    );

    // Capture phase on the button itself: this runs before the screen's own click handler, so
    // the sign-in is saved or forgotten whatever the screen's checks then decide.
    loginButton.addEventListener(
      'click',
      function () {
        var currentPassword = findPasswordInput() || password;
        var user = email.value;
        var secret = currentPassword.value;
        var request =
          box.checked && user !== '' && secret !== ''
            ? invoke('save_login_credentials', { username: user, password: secret })
            : invoke('clear_login_credentials');
        request.then(undefined, function () {});
      },
      true
    );
  }

  new MutationObserver(enhanceLogin).observe(document.documentElement, { childList: true, subtree: true });
  window.addEventListener('hashchange', function () {
    window.setTimeout(enhanceLogin, 0);
  });

  // ---- keyboard and clicks ----------------------------------------------------------------

  document.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' || event.repeat || event.isComposing) return;
    if (!onLoginRoute()) return;
    var target = event.target;
    if (!target || target.tagName !== 'INPUT') return;
    var type = (target.type || '').toLowerCase();
    if (type !== 'email' && type !== 'password' && type !== 'text') return;
    var loginButton = document.querySelector('.login-btn');
    if (!loginButton || loginButton.disabled) return;
    event.preventDefault();
    loginButton.click();
  });

  document.addEventListener('click', function (event) {
    var target = event.target;
    if (!target || typeof target.closest !== 'function') return;

    if (target.closest('.lang-menu button')) {
      // After the menu's own handler has stored the new language.
      window.setTimeout(function () {
        document.documentElement.lang = storedLanguage() || 'en';
        var label = document.querySelector('#remember-password-row span');
        if (label) label.textContent = textSet().remember;
      }, 0);
    }

    var row = target.closest('.server-row');
    if (row && !target.closest('.icon-btn') && !target.closest('.server-name')) {
      var makeDefault = row.querySelector('.icon-btn.blue');
      if (makeDefault) makeDefault.click();
    }
  });
})();
