// The mixer page in a real browser: headless Chromium against `vexlctl serve` and two simulated
// cards. What the user does in the page is checked on the card with `vexlctl show --json`, and
// what `vexlctl set` changes is waited for in the page. Card 2's digital input refuses its
// settings, so that a driver refusal reaches the page.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {TMixerRig, waitFor} from './harness.mjs';

const card = (n) => `section.card[data-card="${n}"]`;
const radio = (n, key, value) => `${card(n)} [data-setting="${key}"] input[value="${value}"]`;

// What the page shows for a setting of a card: the checked value, the selected value or the
// range's position with its dB text.
async function shown(page, n, key) {
  return page.$eval(card(n), (root, key) => {
    const control = root.querySelector(`[data-setting="${key}"]`);
    if (control.tagName === 'SELECT') return control.value;
    if (control.type === 'range') {
      return `${control.value} ${root.querySelector(`[data-show="${key}"]`).textContent}`;
    }
    return control.querySelector('input:checked')?.value ?? null;
  }, key);
}

// Waits until the card's setting holds `expected` (a value of `show --json`).
async function cardHolds(rig, n, key, expected) {
  await waitFor(`${key} of card ${n} to be ${JSON.stringify(expected)}`, async () => {
    const value = (await rig.settings(n))[key];
    return JSON.stringify(value) === JSON.stringify(expected);
  });
}

async function pageShows(page, n, key, expected) {
  await waitFor(`the page to show ${key} of card ${n} as ${expected}`,
                async () => (await shown(page, n, key)) === expected);
}

describe('the mixer page', {concurrency: false}, () => {
  const rig = new TMixerRig({cards: 2, knobs: {Refuse: {SetMonitor: 'in.1.1'}}});
  let page;

  before(async () => {
    await rig.install();
    await rig.startServer();
    await rig.launchBrowser();
    page = await rig.openPage();
  });

  after(async () => {
    await rig.close();
  });

  test('shows one column per card with its settings, in the manager\'s German', async () => {
    assert.deepEqual(await page.$$eval('section.card', (cards) => cards.map((c) => c.dataset.card)),
                     ['1', '2']);
    assert.equal(await page.$eval('html', (html) => html.lang), 'de');
    assert.equal(await page.$eval(`${card(1)} .card-title`, (title) => title.textContent), 'Karte #1');
    assert.equal(await page.$eval(`${card(1)} [data-setting="aout.source"] label span`,
                                  (span) => span.textContent), 'Anwenderprogramm');
    assert.equal(await shown(page, 1, 'ain.gain.left'), '192 0,0 dB');
    assert.equal(await shown(page, 1, 'aout.source'), 'application');
    assert.equal(await shown(page, 2, 'din.input'), 'optical');
    assert.equal(await page.$eval(`${card(1)} [data-show="din.rate"]`, (rate) => rate.textContent),
                 '44100 Hz');
    assert.equal(await page.$eval(`${card(2)} [data-show="din.rate"]`, (rate) => rate.textContent),
                 '48000 Hz');
  });

  test('a gain moved in the page reaches the card, the linked pair together', async () => {
    // Four key steps on card 1's left fader: 0.5 dB each, the right one follows.
    await page.focus(`${card(1)} [data-setting="ain.gain.left"]`);
    for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowRight');
    await cardHolds(rig, 1, 'ain.gain.left', {position: 196, dB: 2.0});
    await cardHolds(rig, 1, 'ain.gain.right', {position: 196, dB: 2.0});
    assert.equal(await shown(page, 1, 'ain.gain.right'), '196 +2,0 dB');

    // Unlinked, the right fader's step button moves the right gain alone.
    await page.click(`${card(1)} .check`);
    await page.click(`${card(1)} .gain[data-channel="right"] .step[data-step="-1"]`);
    await page.click(`${card(1)} .gain[data-channel="right"] .step[data-step="-1"]`);
    await cardHolds(rig, 1, 'ain.gain.right', {position: 194, dB: 1.0});
    assert.deepEqual((await rig.settings(1))['ain.gain.left'], {position: 196, dB: 2.0});

    // Dragged with the mouse past the end of the track, card 2's linked pair goes to the top.
    const range = await page.$(`${card(2)} [data-setting="ain.gain.left"]`);
    const box = await range.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width + 80, box.y + box.height / 2, {steps: 8});
    await page.mouse.up();
    await cardHolds(rig, 2, 'ain.gain.left', {position: 255, dB: 31.5});
    await cardHolds(rig, 2, 'ain.gain.right', {position: 255, dB: 31.5});
  });

  test('sources, routes and formats switched in the page reach the card', async () => {
    const switches = [
      ['aout.source', 'adat'],
      ['dout.source', 'analog-in'],
      ['din.input', 'cd'],
      ['ain.monitor.route', 'digital-out'],
      ['ain.monitor.when', 'punch'],
      ['din.monitor.when', 'record'],
      ['dout.format', 'aes-ebu'],
    ];
    for (const [key, value] of switches) {
      await page.click(`${radio(1, key, value)} + span`);
      await cardHolds(rig, 1, key, value);
    }
    await page.select(`${card(1)} [data-setting="aout.adat.left"]`, '3');
    await page.select(`${card(1)} [data-setting="aout.adat.right"]`, '4');
    await cardHolds(rig, 1, 'aout.adat.left', 3);
    await cardHolds(rig, 1, 'aout.adat.right', 4);
    assert.equal((await rig.settings(2))['aout.source'], 'application', 'card 2 left alone');
  });

  test('a change made with vexlctl set shows up in the page', async () => {
    await rig.vexlctl('set', '--card', '2', 'ain.gain.right=-6dB', 'aout.source=digital-in',
                      'aout.adat.right=8', 'dout.format=aes-ebu', 'ain.monitor.route=digital-out');
    await pageShows(page, 2, 'ain.gain.right', '180 -6,0 dB');
    await pageShows(page, 2, 'aout.source', 'digital-in');
    await pageShows(page, 2, 'aout.adat.right', '8');
    await pageShows(page, 2, 'dout.format', 'aes-ebu');
    await pageShows(page, 2, 'ain.monitor.route', 'digital-out');

    // A source the driver holds that has no name lights no button and is shown as its number.
    const simulated = await rig.run('vexlor-sim', ['set', '--card', '1', 'digital-output-source=9']);
    assert.equal(simulated.code, 0, simulated.stderr);
    await pageShows(page, 1, 'dout.source', null);
    assert.equal(await page.$eval(`${card(1)} [data-setting="dout.source"]`,
                                  (choice) => choice.dataset.unknown), '9');
  });

  test('a refusal of the driver is shown, and the control goes back to the card\'s value', async () => {
    await page.click(`${radio(2, 'din.input', 'electrical')} + span`);
    await page.waitForSelector(`${card(2)} .card-error:not([hidden])`);
    const text = await page.$eval(`${card(2)} .card-error .error-text`, (box) => box.textContent);
    assert.match(text, /^Fehler: .*refused the digital input settings of card 2/);
    await pageShows(page, 2, 'din.input', 'optical');
    assert.equal((await rig.settings(2))['din.input'], 'optical');
    // The next change that goes through clears the message.
    await page.click(`${radio(2, 'dout.format', 'spdif')} + span`);
    await cardHolds(rig, 2, 'dout.format', 'spdif');
    await page.waitForSelector(`${card(2)} .card-error[hidden]`);
  });

  test('the meters follow the levels, with the held peak and the overs', async () => {
    // The analog input is loud on the left; at +31.5 dB card 2's reaches full scale.
    const meter = (n, device) => `${card(n)} .meter[data-device="${device}"]`;
    await page.waitForFunction((selector) => {
      const cover = document.querySelector(`${selector} .bar[data-channel="L"] .cover`);
      const hold = document.querySelector(`${selector} .bar[data-channel="L"] .hold`);
      return cover.style.transform.startsWith('scaleX(0.') && !hold.hidden;
    }, {}, meter(1, 'ain'));
    await page.waitForFunction(
        (selector) => Number(document.querySelector(`${selector} .overs`).textContent) > 0,
        {}, meter(2, 'ain'));
    assert.equal(await page.$eval(`${meter(2, 'ain')} .overs`, (b) => b.classList.contains('over')), true);
    assert.equal(await page.$$eval(`${card(1)} .meter`, (meters) => meters.length), 12);
  });

  test('on a phone the columns stack and the settings\' controls are big enough for a finger', async () => {
    // A mobile viewport loads the page again.
    await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
    await page.waitForSelector('body[data-loaded="true"]');
    const layout = await page.evaluate(() => {
      const [first, second] = document.querySelectorAll('section.card');
      const small = [...document.querySelectorAll('.choice span, .step, .pick select, .check, input[type="range"]')]
          .filter((element) => element.getBoundingClientRect().height < 44).length;
      return {
        stacked: second.getBoundingClientRect().top >= first.getBoundingClientRect().bottom,
        overflow: document.documentElement.scrollWidth - window.innerWidth,
        small,
      };
    });
    assert.deepEqual(layout, {stacked: true, overflow: 0, small: 0});
    // A tap switches a source as a click does.
    await page.tap(`${radio(1, 'dout.source', 'digital-in')} + span`);
    await cardHolds(rig, 1, 'dout.source', 'digital-in');
  });

  test('the page is in English when the manager\'s language is English', async () => {
    await rig.stopServer();
    rig.setLanguage('English');
    await rig.startServer();
    const english = await rig.openPage();
    assert.equal(await english.$eval('html', (html) => html.lang), 'en');
    assert.equal(await english.$eval(`${card(1)} .card-title`, (title) => title.textContent), 'Card #1');
    assert.equal(await shown(english, 1, 'ain.gain.right'), '194 +1.0 dB');
    await english.close();
  });

  test('with a token the first load\'s address lets the page in, and a lost cookie is told', async () => {
    await rig.stopServer();
    const {file, token} = await rig.newToken();
    await rig.startServer('--token', file);

    const context = await rig.browser.createBrowserContext();
    const page = await rig.openPage(undefined, {query: `?token=${token}`, context});
    assert.equal(await page.evaluate(() => location.href), rig.url, 'the token left the address');
    assert.equal(await page.evaluate(() => document.cookie), '', 'the cookie is not for scripts');
    await page.click(`${radio(1, 'dout.source', 'analog-out')} + span`);
    await cardHolds(rig, 1, 'dout.source', 'analog-out');

    // As when the browser forgets the cookie: the server answers 401 and the page says why.
    await page.deleteCookie({name: 'vexlor_token', url: rig.url});
    await page.waitForSelector('#global-error:not([hidden])');
    assert.match(await page.$eval('#global-error', (box) => box.textContent), /^Error: Not authorized/);
    await context.close();
  });
});
