// The article as text in the page, out of sight but not out of reach of screen
// readers, find-in-page, selection, copying and translation: its title, its words in
// the plain-text export's reading order (paragraphs where the export leaves an empty
// line) and its links as real <a> elements in their place among the words. The title
// of each new article is announced through a live region.
//   A link to an article opens it through the same way the address bar takes (a plain
//   article name with an optional anchor) as a click on it in the picture would; a link
//   to a site or a mail address is an ordinary link into a new tab, as the picture
//   opens it; a link that plays music or quits is shown as its words only: those are
//   done in the picture, the panel or the toolbar.

import { plainArticle } from './quorle_address.js';

const ADDRESS = /^(https?:\/\/|ftp:\/\/|mailto:)/i;

function escapeForPattern(text) {
    return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// The paragraphs of the export's lines: runs of lines between empty ones, with the
// spaces of justification and centring folded.
function paragraphsOf(text) {
    return text.split(/\n[ \t]*(?:\n[ \t]*)+/)
        .map(p => p.replace(/\s+/g, ' ').trim())
        .filter(p => p.length > 0);
}

// Where each link's words stand: {paragraph, start, end} found in reading order after
// the link before it, or null when the export left them out (a word too long for a
// line).
function placeLinks(paragraphs, links) {
    let paragraph = 0, offset = 0;
    return links.map(link => {
        const words = link.words.trim().split(/\s+/).filter(w => w).map(escapeForPattern);
        if (!words.length) return null;
        const pattern = new RegExp(words.join('\\s+'), 'g');
        for (let p = paragraph; p < paragraphs.length; p++) {
            pattern.lastIndex = p === paragraph ? offset : 0;
            const found = pattern.exec(paragraphs[p]);
            if (!found) continue;
            paragraph = p;
            offset = found.index + found[0].length;
            return {paragraph: p, start: found.index, end: offset};
        }
        return null;
    });
}

export function textLayer(openArticle) {
    const layer = document.getElementById('text');
    const heading = document.getElementById('text-title');
    const body = document.getElementById('text-body');
    const announce = document.getElementById('announce');
    let title = '';

    function linkElement(link) {
        const article = plainArticle(link.target);
        if (article) {
            const a = document.createElement('a');
            a.href = '#' + encodeURI(article);
            a.textContent = link.words;
            a.dataset.target = article;
            a.addEventListener('click', event => {
                event.preventDefault();
                openArticle(article);
            });
            return a;
        }
        if (ADDRESS.test(link.target)) {
            const a = document.createElement('a');
            a.href = link.target;
            a.target = '_blank';
            a.rel = 'noopener noreferrer';
            a.textContent = link.words;
            return a;
        }
        const span = document.createElement('span');
        span.textContent = link.words;
        return span;
    }

    // The article's title, known from the address follower before or after its text.
    function titled(newTitle) {
        title = newTitle || '';
        heading.textContent = title;
        announce.textContent = title;
    }

    function shown(text, links) {
        const hadFocus = layer.contains(document.activeElement);
        const paragraphs = paragraphsOf(text);
        const places = placeLinks(paragraphs, links);
        const blocks = paragraphs.map(() => []);
        const left = [];
        places.forEach((place, i) => (place ? blocks[place.paragraph].push({...place, link: links[i]}) : left.push(links[i])));
        body.replaceChildren();
        paragraphs.forEach((paragraph, p) => {
            const element = document.createElement('p');
            let at = 0;
            for (const place of blocks[p]) {
                element.append(paragraph.slice(at, place.start), linkElement(place.link));
                at = place.end;
            }
            element.append(paragraph.slice(at));
            body.appendChild(element);
        });
        if (left.length) {
            const list = document.createElement('ul');
            for (const link of left) {
                const item = document.createElement('li');
                item.appendChild(linkElement(link));
                list.appendChild(item);
            }
            body.appendChild(list);
        }
        // A reader who followed a link of the layer stays in the layer, at the new title.
        if (hadFocus) heading.focus();
    }

    return {shown, titled};
}
