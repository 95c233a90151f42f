// The mixer page: shows every card's mixer as the server's /api/state tells it, sends the user's
// changes with /api/set and draws the levels of the /api/meters stream. The keys and values are
// those of `vexlctl show --json` and `vexlctl set`; the page keeps no settings of its own but
// the link of each card's gain pair.
'use strict';

// The page's texts; the German ones are the manager's own words where it has them.
const TEXTS = {
  en: {
    card: 'Card #',
    analogInput: 'Analog Input',
    digitalInput: 'Digital Input',
    analogOutput: 'Analog Output',
    digitalOutput: 'Digital Output',
    adatMeters: 'ADAT Peak Meter',
    adatInputs: 'ADAT Inputs',
    adatOutputs: 'ADAT Outputs',
    link: 'Link',
    monitor: 'Monitor:',
    analogOutRoute: 'Analog Output',
    digitalOutRoute: 'Digital Output',
    active: 'Active:',
    never: 'Never',
    record: 'while Record',
    punch: 'while Punch Record',
    inputSelect: 'Input Select:',
    optical: 'Optical',
    electrical: 'Electrical',
    cd: 'CD',
    sampleRate: 'Sample Rate:',
    noLock: 'No Lock',
    playback: 'Playback:',
    application: 'Application Program',
    analogOutputSource: 'Analog Output',
    digitalOutputSource: 'Digital Output',
    analogInputSource: 'Analog Input',
    digitalInputSource: 'Digital Input',
    adatInputSource: 'Adat Input',
    format: 'Format:',
    spdif: 'S/PDIF',
    aesEbu: 'AES/EBU',
    overs: 'Overs since the last click (click to clear)',
    up: '+0.5 dB',
    down: '-0.5 dB',
    dismiss: 'Close',
    error: 'Error',
    noCards: 'No device available',
    offline: 'No connection to the server; trying again …',
    unauthorized: 'Not authorized: open the page with the address that carries the token.',
    metersDown: 'The meters are not running; trying again …',
    decimal: '.',
  },
  de: {
    card: 'Karte #',
    analogInput: 'Analog Input',
    digitalInput: 'Digital Input',
    analogOutput: 'Analog Output',
    digitalOutput: 'Digital Output',
    adatMeters: 'ADAT Peak Meter',
    adatInputs: 'ADAT Inputs',
    adatOutputs: 'ADAT Outputs',
    link: 'Koppeln',
    monitor: 'Monitor:',
    analogOutRoute: 'Analog Ausgang',
    digitalOutRoute: 'Digital Ausgang',
    active: 'Aktiv:',
    never: 'Niemals',
    record: 'bei Aufnahmen',
    punch: 'bei Punch Aufnahmen',
    inputSelect: 'Eingangsauswahl:',
    optical: 'Optisch',
    electrical: 'Elektrisch',
    cd: 'CD',
    sampleRate: 'Sample Rate:',
    noLock: 'No Lock',
    playback: 'Wiedergabe:',
    application: 'Anwenderprogramm',
    analogOutputSource: 'Analog Output',
    digitalOutputSource: 'Digital Output',
    analogInputSource: 'Analog Input',
    digitalInputSource: 'Digital Input',
    adatInputSource: 'Adat Input',
    format: 'Format:',
    spdif: 'S/PDIF',
    aesEbu: 'AES/EBU',
    overs: 'Übersteuerungen seit dem letzten Klick (Klick setzt zurück)',
    up: '+0,5 dB',
    down: '-0,5 dB',
    dismiss: 'Schließen',
    error: 'Fehler',
    noCards: 'Kein Gerät verfügbar',
    offline: 'Keine Verbindung zum Server; neuer Versuch …',
    unauthorized: 'Nicht berechtigt: Öffnen Sie die Seite mit der Adresse, die das Token enthält.',
    metersDown: 'Die Pegelanzeigen laufen nicht; neuer Versuch …',
    decimal: ',',
  },
};

const POLL_MS = 500; // changes made elsewhere show within a second
const RETRY_MS = 2000;
const METER_FLOOR_DB = -60; // the bottom of the manager's meter scale
const GAIN_ZERO_DB = 192; // fader position of 0 dB, 0.5 dB a step

let texts = TEXTS.en;
let setEpoch = 0; // counts sets sent and answered, so that a poll that crossed one is dropped
const columns = new Map(); // card number -> TCardColumn

// ---- Talking to the server ----------------------------------------------------------------

// A request to the API: {ok, status, body, error}. Never throws; a network failure has status 0.
async function api(path, options = {}) {
  let response;
  try {
    response = await fetch(path, {cache: 'no-store', credentials: 'same-origin', ...options});
  } catch (e) {
    return {ok: false, status: 0, body: null, error: texts.offline};
  }
  let body = null;
  try {
    body = await response.json();
  } catch (e) {
    // a body that is no JSON: the status tells
  }
  const error = body && typeof body.error === 'string'
      ? body.error
      : `${response.status} ${response.statusText}`;
  return {ok: response.ok, status: response.status, body, error};
}

// The page's status line: the connection first, then the meters.
const trouble = {offline: false, metersDown: false};

function setTrouble(kind, on) {
  trouble[kind] = on;
  const text = trouble.offline ? texts.offline : trouble.metersDown ? texts.metersDown : '';
  const status = document.getElementById('status');
  status.textContent = text;
  status.hidden = !text;
  document.body.classList.toggle('offline', trouble.offline);
  document.body.classList.toggle('meters-down', trouble.metersDown);
}

function showGlobalError(text) {
  const box = document.getElementById('global-error');
  box.textContent = text ? `${texts.error}: ${text}` : '';
  box.hidden = !text;
}

// What a failed request means for the whole page: no server, or no token.
function reportFailure(result) {
  setTrouble('offline', result.status === 0);
  if (result.status === 401) {
    showGlobalError(texts.unauthorized);
  }
}

// ---- Texts --------------------------------------------------------------------------------

function translate(root) {
  for (const element of root.querySelectorAll('[data-text]')) {
    element.textContent = texts[element.dataset.text];
  }
  for (const element of root.querySelectorAll('[data-text-title]')) {
    element.title = texts[element.dataset.textTitle];
    element.setAttribute('aria-label', element.title);
  }
}

function decimal(value) {
  return value.toFixed(1).replace('.', texts.decimal);
}

function gainText(dB) {
  return `${dB > 0 ? '+' : ''}${decimal(dB)} dB`;
}

// ---- Meters -------------------------------------------------------------------------------

// One device's two bars with the held peak and the overs since the user last cleared them.
class TMeter {
  constructor(parent, device) {
    const root = document.getElementById('meter-template').content.firstElementChild.cloneNode(true);
    translate(root);
    root.dataset.device = device;
    const pair = device.match(/\d+-\d+$/);
    root.querySelector('.meter-name').textContent = pair ? pair[0] : 'L/R';
    this.FBars = ['L', 'R'].map((channel) => {
      const bar = root.querySelector(`.bar[data-channel="${channel}"]`);
      return {cover: bar.querySelector('.cover'), hold: bar.querySelector('.hold')};
    });
    this.FPeak = root.querySelector('.peak');
    this.FOvers = root.querySelector('.overs');
    this.FOversSeen = 0;
    this.FOversCleared = 0;
    this.FOvers.addEventListener('click', () => {
      this.FOversCleared = this.FOversSeen;
      this.showOvers();
    });
    parent.appendChild(root);
  }

  static fraction(dBFS) {
    if (typeof dBFS !== 'number') return 0;
    return Math.min(1, Math.max(0, (dBFS - METER_FLOOR_DB) / -METER_FLOOR_DB));
  }

  show(levels) {
    let hold = null;
    ['L', 'R'].forEach((channel, i) => {
      const level = levels[channel] || {};
      this.FBars[i].cover.style.transform = `scaleX(${1 - TMeter.fraction(level.peak)})`;
      const held = TMeter.fraction(level.hold);
      this.FBars[i].hold.style.left = `${held * 100}%`;
      this.FBars[i].hold.hidden = held === 0;
      if (typeof level.hold === 'number' && (hold === null || level.hold > hold)) hold = level.hold;
    });
    this.FPeak.textContent = hold === null ? '-∞' : decimal(hold);
    const overs = (levels.L?.overs || 0) + (levels.R?.overs || 0);
    if (overs < this.FOversSeen) this.FOversCleared = 0; // the server counts afresh
    this.FOversSeen = overs;
    this.showOvers();
  }

  showOvers() {
    const count = this.FOversSeen - this.FOversCleared;
    this.FOvers.textContent = String(count);
    this.FOvers.classList.toggle('over', count > 0);
  }
}

// ---- A card's column ----------------------------------------------------------------------

const GAIN_KEYS = ['ain.gain.left', 'ain.gain.right'];

class TCardColumn {
  constructor(number) {
    this.FNumber = number;
    this.FPending = {}; // settings the user made that are not sent yet
    this.FInFlight = null; // settings of the set under way
    this.FDragging = new Set(); // keys whose control the user holds
    const root = document.getElementById('card-template').content.firstElementChild.cloneNode(true);
    this.FRoot = root;
    root.dataset.card = String(number);
    translate(root);
    root.querySelector('.card-title').textContent = `${texts.card}${number}`;
    this.FControls = new Map();
    for (const element of root.querySelectorAll('[data-setting]')) {
      this.FControls.set(element.dataset.setting, element);
    }
    this.buildChoices();
    this.buildAdatPickers();
    this.buildGains();
    this.FMeters = new Map();
    for (const box of root.querySelectorAll('[data-meters]')) {
      for (const device of box.dataset.meters.split(',')) {
        this.FMeters.set(device, new TMeter(box, device));
      }
    }
    root.querySelector('.dismiss').addEventListener('click', () => this.showError(''));
  }

  get root() { return this.FRoot; }

  // The user let go of every fader.
  release() { this.FDragging.clear(); }

  // A radio button for every value of a setting's data-choices.
  buildChoices() {
    for (const choice of this.FRoot.querySelectorAll('.choice')) {
      const key = choice.dataset.setting;
      for (const entry of choice.dataset.choices.split(' ')) {
        const [value, text] = entry.split('=');
        const label = document.createElement('label');
        const radio = document.createElement('input');
        const caption = document.createElement('span');
        radio.type = 'radio';
        radio.name = `card${this.FNumber}-${key}`;
        radio.value = value;
        caption.textContent = texts[text];
        label.append(radio, caption);
        choice.appendChild(label);
        radio.addEventListener('change', () => {
          if (radio.checked) this.change({[key]: value});
        });
      }
    }
  }

  buildAdatPickers() {
    for (const key of ['aout.adat.left', 'aout.adat.right']) {
      const select = this.FControls.get(key);
      for (let channel = 1; channel <= 8; ++channel) {
        select.add(new Option(String(channel), String(channel)));
      }
      select.addEventListener('change', () => this.change({[key]: select.value}));
    }
  }

  buildGains() {
    const link = this.FRoot.querySelector('[data-link]');
    this.FLink = link;
    link.checked = loadLink(this.FNumber);
    link.addEventListener('change', () => {
      saveLink(this.FNumber, link.checked);
      // Linking aligns the pair on the left fader, as the manager's link box does.
      if (link.checked) this.moveGain('ain.gain.left', Number(this.FControls.get('ain.gain.left').value));
    });
    for (const key of GAIN_KEYS) {
      const range = this.FControls.get(key);
      range.addEventListener('input', () => this.moveGain(key, Number(range.value)));
      range.addEventListener('pointerdown', () => this.FDragging.add(key));
      for (const button of range.parentElement.querySelectorAll('.step')) {
        button.addEventListener('click', () => {
          const position = Number(range.value) + Number(button.dataset.step);
          if (position >= Number(range.min) && position <= Number(range.max)) {
            this.moveGain(key, position);
          }
        });
      }
    }
  }

  // The user moved one fader: with the link on, both follow.
  moveGain(key, position) {
    const keys = this.FLink.checked ? GAIN_KEYS : [key];
    const settings = {};
    for (const each of keys) {
      this.FControls.get(each).value = String(position);
      this.showGainText(each, (position - GAIN_ZERO_DB) / 2);
      settings[each] = String(position);
    }
    this.change(settings);
  }

  showGainText(key, dB) {
    this.FRoot.querySelector(`[data-show="${key}"]`).textContent = gainText(dB);
  }

  // ---- sending: one set at a time per card, later changes merged into the next one

  change(settings) {
    Object.assign(this.FPending, settings);
    this.flush();
  }

  async flush() {
    if (this.FInFlight || Object.keys(this.FPending).length === 0) return;
    const settings = this.FPending;
    this.FPending = {};
    this.FInFlight = settings;
    ++setEpoch;
    const result = await api('api/set', {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({card: this.FNumber, settings}),
    });
    this.FInFlight = null;
    ++setEpoch;
    if (result.ok && result.body && result.body.state) {
      this.showError('');
      showDocument(result.body.state, false);
    } else {
      reportFailure(result);
      this.showError(result.error);
      // Nothing was changed: every control goes back to what the card holds.
      await refresh(true);
    }
    this.flush();
  }

  showError(text) {
    const box = this.FRoot.querySelector('.card-error');
    box.querySelector('.error-text').textContent = text ? `${texts.error}: ${text}` : '';
    box.hidden = !text;
  }

  // ---- showing the card's state

  // A key the user is changing keeps what the user gave it; `force` shows the card's value
  // everywhere but where a newer change waits to be sent.
  keeps(key, force) {
    if (key in this.FPending) return true;
    if (force) return false;
    return (this.FInFlight && key in this.FInFlight) || this.FDragging.has(key);
  }

  showSettings(settings, force) {
    for (const [key, control] of this.FControls) {
      if (!(key in settings) || this.keeps(key, force)) continue;
      const value = settings[key];
      if (GAIN_KEYS.includes(key)) {
        control.value = String(value.position);
        this.showGainText(key, value.dB);
      } else if (control.tagName === 'SELECT') {
        showPick(control, String(value));
      } else {
        showChoice(control, String(value));
      }
    }
    const rate = this.FRoot.querySelector('[data-show="din.rate"]');
    rate.textContent = settings['din.lock'] ? `${settings['din.rate']} Hz` : texts.noLock;
    rate.classList.toggle('nolock', !settings['din.lock']);
    this.FRoot.querySelector('.adat-pair').classList.toggle(
        'inactive', settings['aout.source'] !== 'adat');
  }

  showMeters(devices) {
    for (const [name, meter] of this.FMeters) {
      if (devices[name]) meter.show(devices[name]);
    }
  }
}

// A radio group shows the value; a value without a button (one the driver holds that has no
// name) checks none and is shown as its number.
function showChoice(choice, value) {
  let known = false;
  for (const radio of choice.querySelectorAll('input[type="radio"]')) {
    radio.checked = radio.value === value;
    known = known || radio.checked;
  }
  if (known) {
    delete choice.dataset.unknown;
  } else {
    choice.dataset.unknown = value;
  }
}

function showPick(select, value) {
  if (![...select.options].some((option) => option.value === value)) {
    select.add(new Option(value, value));
  }
  select.value = value;
}

// The link of a card's gains is the page's own setting, kept in this browser.
function loadLink(card) {
  try {
    return localStorage.getItem(`vexlor.link.${card}`) !== 'off';
  } catch (e) {
    return true;
  }
}

function saveLink(card, on) {
  try {
    localStorage.setItem(`vexlor.link.${card}`, on ? 'on' : 'off');
  } catch (e) {
    // private mode: the link lasts as long as the page
  }
}

// ---- The whole page -----------------------------------------------------------------------

// Shows a `show --json` document; the columns are made again when the cards change.
function showDocument(document_, force) {
  const cards = Array.isArray(document_.cards) ? document_.cards : [];
  const numbers = cards.map((card) => card.card);
  const container = document.getElementById('cards');
  if (numbers.join() !== [...columns.keys()].join()) {
    columns.clear();
    container.replaceChildren();
    for (const number of numbers) {
      const column = new TCardColumn(number);
      columns.set(number, column);
      container.appendChild(column.root);
    }
  }
  for (const card of cards) {
    columns.get(card.card).showSettings(card.settings || {}, force);
  }
  document.getElementById('no-cards').hidden = numbers.length > 0;
  container.setAttribute('aria-busy', 'false');
  document.body.dataset.loaded = 'true';
}

// Reads the cards' state and shows it, unless a set was sent meanwhile (its answer is newer).
async function refresh(force) {
  const epoch = setEpoch;
  const result = await api('api/state');
  if (!result.ok) {
    reportFailure(result);
    return;
  }
  setTrouble('offline', false);
  showGlobalError('');
  if (force || epoch === setEpoch) showDocument(result.body, force);
}

async function pollLoop() {
  if (!document.hidden) await refresh(false);
  setTimeout(pollLoop, POLL_MS);
}

// The level stream, drawn once per frame; closed while the page is hidden.
let meterSource = null;
let meterDocument = null;
let meterFrame = 0;

function openMeters() {
  if (meterSource || document.hidden) return;
  meterSource = new EventSource('api/meters');
  meterSource.onmessage = (event) => {
    try {
      meterDocument = JSON.parse(event.data);
    } catch (e) {
      return;
    }
    if (trouble.metersDown) setTrouble('metersDown', false);
    if (!meterFrame) meterFrame = requestAnimationFrame(drawMeters);
  };
  meterSource.onerror = () => {
    setTrouble('metersDown', true);
    if (meterSource.readyState === EventSource.CLOSED) {
      meterSource = null;
      setTimeout(openMeters, RETRY_MS);
    }
  };
}

function closeMeters() {
  if (meterSource) meterSource.close();
  meterSource = null;
}

function drawMeters() {
  meterFrame = 0;
  for (const card of meterDocument?.cards || []) {
    const column = columns.get(card.card);
    if (column) column.showMeters(card.devices || {});
  }
}

async function start() {
  // The token of the first load is in a cookie now; it leaves the address bar and the history.
  if (new URLSearchParams(location.search).has('token')) {
    history.replaceState(null, '', location.pathname);
  }
  // The language comes first: every text depends on it.
  let info = await api('api/info');
  while (!info.ok && info.status !== 401) {
    reportFailure(info);
    await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
    info = await api('api/info');
  }
  if (info.ok && info.body && info.body.language === 'de') texts = TEXTS.de;
  document.documentElement.lang = texts === TEXTS.de ? 'de' : 'en';
  translate(document.body);
  if (!info.ok) reportFailure(info);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      closeMeters();
    } else {
      openMeters();
    }
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, () => columns.forEach((column) => column.release()), true);
  }
  pollLoop();
  openMeters();
}

start();
