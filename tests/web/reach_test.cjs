// What a reader reaches outside the picture: the article as text in the page (its
// words as the export writes them, its links, the title announced), the way Tab leaves
// the picture, and the toolbar on a desktop and on a phone. Registered by
// web_test.cjs, with the page tests' helpers.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const childProcess = require('node:child_process');

const RUN_LIMIT_MS = 180000;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

module.exports = function reachTests(env, helpers) {
    const {openViewer, waitFrames} = helpers;

    const article = page => page.evaluate(() => window.quorleArticle || null);
    async function waitForArticle(page, check, what) {
        await page.waitForFunction(`(a => a && (${check}))(window.quorleArticle)`, {timeout: RUN_LIMIT_MS})
            .catch(async () => assert.fail(`${what}: the article is ${JSON.stringify(await article(page))}`));
    }

    // The text layer as the page holds it.
    function readLayer(page) {
        return page.evaluate(() => {
            const body = document.getElementById('text-body');
            return {
                title: document.getElementById('text-title').textContent,
                announced: document.getElementById('announce').textContent,
                live: document.getElementById('announce').getAttribute('aria-live'),
                words: [...body.children].map(e => e.textContent).join(' ').replace(/\s+/g, ' ').trim(),
                links: [...body.querySelectorAll('a')].map(a => ({
                    words: a.textContent, href: a.getAttribute('href'), target: a.dataset.target || null,
                    opens: a.target, rel: a.rel})),
                spans: [...body.querySelectorAll('span')].map(s => s.textContent),
            };
        });
    }
    async function waitForLayer(page, title) {
        await page.waitForFunction(t => document.getElementById('text-title').textContent === t &&
                                        document.getElementById('text-body').childElementCount > 0,
                                   {timeout: RUN_LIMIT_MS}, title)
            .catch(async () => assert.fail(`the text layer: ${JSON.stringify(await readLayer(page))}`));
        return readLayer(page);
    }
    // The export's words of an article, as `quorle-tool export` writes them.
    function exportedWords(name) {
        const run = childProcess.spawnSync(env.tool, ['export', name, '-o', '-', '--archive', env.archive],
                                           {encoding: 'latin1'});
        assert.strictEqual(run.status, 0, String(run.stderr));
        return run.stdout.replace(/\s+/g, ' ').trim();
    }
    const focused = page => page.evaluate(() => {
        const e = document.activeElement;
        return e ? {id: e.id, tag: e.tagName, inText: !!e.closest('#text'), inBar: !!e.closest('#bar'),
                    target: e.dataset ? e.dataset.target || null : null} : null;
    });

    test('the text layer holds each article\'s words and links; a link in it opens the article as a click does', async () => {
        const {context, page, problems} = await openViewer({width: 1024, height: 768}, 'two_columns.reg');
        await waitForArticle(page, "a.name === 'index.pml'", 'the contents');
        const canvas = await page.$eval('#canvas', c => ({role: c.getAttribute('role'), label: c.getAttribute('aria-label')}));
        assert.deepStrictEqual(canvas, {role: 'application', label: 'Magazyn Quorle'});

        const contents = await waitForLayer(page, 'Quorle - the sample magazine');
        assert.strictEqual(contents.live, 'polite');
        assert.strictEqual(contents.announced, 'Quorle - the sample magazine');
        assert.strictEqual(contents.words, exportedWords('index.pml'), 'the words in the export\'s order');
        const byWords = Object.fromEntries(contents.links.map(l => [l.words, l]));
        // Articles, an anchor of one, a site and a mail address are links; quitting is words only.
        assert.strictEqual(byWords['Reader guide'].target, 'readers.pml');
        assert.strictEqual(byWords['History and visited links'].target, 'readers.pml#history');
        assert.strictEqual(byWords['our web page'].href, 'http://example.org/quorle/');
        assert.strictEqual(byWords['write to us'].href, 'mailto:editors@example.org');
        for (const outside of ['our web page', 'write to us']) {
            assert.strictEqual(byWords[outside].opens, '_blank', outside);
            assert.match(byWords[outside].rel, /noopener/, outside);
        }
        assert.ok(!byWords['leave the magazine'], 'leaving the magazine is not a link of the text');
        assert.ok(contents.spans.includes('leave the magazine'), 'its words are there');
        assert.ok(contents.links.every(l => !/pelmo:|\.xm/.test(l.href)), JSON.stringify(contents.links));

        // Tab takes the focus out of the picture to the text (which comes into sight)
        // and Shift+Tab to the toolbar.
        await page.focus('#canvas');
        await page.keyboard.press('Tab');
        assert.deepStrictEqual(await focused(page), {id: '', tag: 'A', inText: true, inBar: false, target: 'readers.pml'});
        const shown = await page.$eval('#text', t => t.getBoundingClientRect().width);
        assert.ok(shown > 200, `the text is in sight while the keyboard is in it (${shown} px wide)`);
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.strictEqual((await focused(page)).inBar, true, 'Shift+Tab from the picture reaches the toolbar');

        // Enter on a link of the text opens the article, and the layer follows it.
        await page.focus('#text a[data-target="readers.pml#history"]');
        await page.keyboard.press('Enter');
        await waitForArticle(page, "a.name === 'readers.pml#history' && a.depth === 2", 'the link of the text');
        assert.strictEqual(await page.evaluate(() => location.hash), '#readers.pml#history', 'the address holds the anchor');
        const readers = await waitForLayer(page, 'Reader guide');
        assert.strictEqual(readers.announced, 'Reader guide');
        assert.strictEqual(readers.words, exportedWords('readers.pml'));
        assert.strictEqual((await focused(page)).id, 'text-title', 'the focus stays in the text, at the new title');

        // In the picture the keys are the viewer's: Escape goes back (once the page turn
        // and the scroll to the anchor are over, as on the desktop), the text follows.
        await page.focus('#canvas');
        await waitFrames(page, 120);
        await page.keyboard.press('Escape');
        await waitForArticle(page, "a.name === 'index.pml' && a.depth === 1", 'Escape in the picture');
        await waitForLayer(page, 'Quorle - the sample magazine');

        // A music module's link is words only: the page never starts music.
        await page.focus('#text a[data-target="music.pml"]');
        await page.keyboard.press('Enter');
        await waitForArticle(page, "a.name === 'music.pml'", 'the music page');
        const songs = await waitForLayer(page, (await article(page)).title);
        assert.ok(songs.spans.includes('Quorle theme'), JSON.stringify(songs.spans));
        assert.ok(!songs.links.some(l => l.words === 'Quorle theme'), 'a song is not a link of the text');
        assert.deepStrictEqual(await page.evaluate(() => window.quorleOpenCalls), [], 'nothing opened outside');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    async function canvasHash(page) {
        return page.evaluate(() => {
            const c = document.getElementById('canvas');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let hash = 0;
            for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) | 0;
            return hash;
        });
    }
    const barBox = page => page.$eval('#bar', b => b.getBoundingClientRect().toJSON());
    // Every button of the toolbar in sight is a thumb's target.
    async function assertThumbSized(page, label) {
        const small = await page.$$eval('#bar button', buttons => buttons.filter(b => !b.hidden)
            .map(b => ({id: b.id || b.textContent, ...b.getBoundingClientRect().toJSON()}))
            .filter(r => r.width < 44 || r.height < 44).map(r => `${r.id} ${r.width}x${r.height}`));
        assert.deepStrictEqual(small, [], `${label}: buttons under 44 CSS pixels`);
    }

    test('the toolbar on a desktop: out of sight until the pointer nears it, its buttons do what their keys do', async () => {
        const {context, page, problems} = await openViewer({width: 1280, height: 800}, 'two_columns.reg');
        await waitForArticle(page, "a.name === 'index.pml'", 'the contents');
        await page.mouse.move(640, 400);
        await page.waitForFunction(() => document.getElementById('bar').getBoundingClientRect().bottom <= 0,
                                   {timeout: RUN_LIMIT_MS});
        await page.mouse.move(300, 20);
        await page.waitForFunction(() => document.getElementById('bar').getBoundingClientRect().top === 0,
                                   {timeout: RUN_LIMIT_MS});
        await assertThumbSized(page, 'a desktop');
        // One or two columns, as F1.
        await waitFrames(page, 30);
        const before = await canvasHash(page);
        await page.click('#tool-columns');
        await page.waitForFunction(h => {
            const c = document.getElementById('canvas');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let hash = 0;
            for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) | 0;
            return hash !== h;
        }, {timeout: RUN_LIMIT_MS}, before);
        // Back, as Escape: an article opened from the text, then the toolbar's back.
        await page.evaluate(() => document.querySelector('#text a[data-target="readers.pml"]').click());
        await waitForArticle(page, "a.name === 'readers.pml' && a.depth === 2", 'the article');
        // As Escape, the button waits for the page turn to end.
        await waitFrames(page, 90);
        await page.click('#tool-back');
        await waitForArticle(page, "a.name === 'index.pml' && a.depth === 1", 'the toolbar\'s back');
        // Full screen, and out of it again.
        await page.click('#tool-full');
        await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: RUN_LIMIT_MS});
        assert.strictEqual(await page.$eval('#tool-full', b => b.getAttribute('aria-pressed')), 'true');
        await page.click('#tool-full');
        await page.waitForFunction(() => document.fullscreenElement === null, {timeout: RUN_LIMIT_MS});
        // Open a magazine: the browser's file picker.
        const [chooser] = await Promise.all([page.waitForFileChooser({timeout: RUN_LIMIT_MS}), page.click('#tool-open')]);
        assert.ok(chooser.accept && !chooser.isMultiple(), 'one file is picked');
        await chooser.cancel();
        // The page's help, which Escape closes.
        await page.click('#tool-help');
        assert.strictEqual(await page.$eval('#help', d => d.open), true, 'the help is open');
        await page.keyboard.press('Escape');
        assert.strictEqual(await page.$eval('#help', d => d.open), false, 'Escape closes the help');
        // The keyboard reaches the toolbar too, and brings it into sight.
        await page.mouse.move(640, 400);
        await page.waitForFunction(() => document.getElementById('bar').getBoundingClientRect().bottom <= 0,
                                   {timeout: RUN_LIMIT_MS});
        await page.focus('#canvas');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.strictEqual((await focused(page)).inBar, true, 'Shift+Tab from the picture');
        await page.waitForFunction(() => document.getElementById('bar').getBoundingClientRect().top === 0,
                                   {timeout: RUN_LIMIT_MS});
        // Search, as F7: the search dialog.
        await page.click('#tool-search');
        await page.waitForSelector('#dialogs .dialog select', {timeout: RUN_LIMIT_MS});
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    test('the toolbar on a phone: always in sight above the picture, back by a tap', async () => {
        const {context, page, problems} = await openViewer(PHONE, 'two_columns.reg');
        await waitForArticle(page, "a.name === 'index.pml'", 'the contents');
        await waitFrames(page, 45);
        const bar = await barBox(page);
        assert.ok(bar.top === 0 && bar.height >= 44, `the toolbar: ${JSON.stringify(bar)}`);
        const picture = await page.$eval('#canvas', c => c.getBoundingClientRect().toJSON());
        assert.ok(picture.top >= bar.bottom, `the picture below the toolbar: ${JSON.stringify(picture)}`);
        await assertThumbSized(page, 'a phone');
        await page.evaluate(() => document.querySelector('#text a[data-target="readers.pml"]').click());
        await waitForArticle(page, "a.depth === 2", 'the article');
        await waitFrames(page, 45);
        const back = await page.$eval('#tool-back', b => b.getBoundingClientRect().toJSON());
        await page.touchscreen.tap(back.x + back.width / 2, back.y + back.height / 2);
        await waitForArticle(page, "a.depth === 1 && a.name === 'index.pml'", 'the toolbar\'s back, tapped');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    test('a phone held upright opens articles in one column, whatever the settings say', async () => {
        const pictures = {};
        for (const [label, viewport, registry] of [
            ['upright, two columns chosen', PHONE, 'two_columns.reg'],
            ['upright, one column chosen', PHONE, 'one_column.reg'],
            ['on its side, two columns chosen', {...PHONE, width: 844, height: 390}, 'two_columns.reg']]) {
            const {context, page, problems} = await openViewer(viewport, registry);
            await waitForArticle(page, "a.name === 'index.pml'", label);
            await waitFrames(page, 45);
            pictures[label] = await canvasHash(page);
            assert.deepStrictEqual(problems, []);
            await context.close();
        }
        assert.strictEqual(pictures['upright, two columns chosen'], pictures['upright, one column chosen'],
                           'upright: one column');
        assert.notStrictEqual(pictures['on its side, two columns chosen'], pictures['upright, one column chosen'],
                              'on its side: the two columns chosen');
    });
};
